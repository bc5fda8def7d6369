#pragma once
// The menu's loading page. Beside the loading screen it carries, it runs a bar of its own that fills in about
// 1.33 s whatever the real progress (75 % a second); the count is kept when the page reopens.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingPage : public engine::Component {
public:
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::Text> LoadingText;
    float timervalue = 0.0f;

    void update() override;

    void Open();
    void Close();

    static void registerType();
};

}  // namespace game
