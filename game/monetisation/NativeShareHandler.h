#pragma once
// Offers the game's store page through the share sheet: the product's name as the title, and "All New Exciting
// Game" with the store address on the next line.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class NativeShareHandler : public engine::Component {
public:
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
    static engine::Ref<NativeShareHandler> Instance;

    std::string appUrl;

    void awake() override;
    void onDestroy() override;

    void NativeShareLink();

    static void registerType();
};

}  // namespace game
