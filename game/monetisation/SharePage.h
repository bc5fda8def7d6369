#pragma once
// The share prompt: its button marks "IsFBShared" (whatever the player then does with the share sheet) and
// offers the game's store link through the share sheet.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class SharePage : public engine::Component {
public:
    static engine::Ref<SharePage> instance;

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::Text> Desc;

    void awake() override;
    void onDestroy() override;

    void Open();
    void ShareClick();
    void Close();

    static void registerType();
};

}  // namespace game
