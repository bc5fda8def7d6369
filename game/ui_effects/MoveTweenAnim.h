#pragma once
// Slides an element in from off its place each time it is shown, with its own ease.

#include <string>

#include "game/ui_effects/SlideEffect.h"

namespace game {

class MoveTweenAnim : public SlideEffect {
public:
    MoveTweenAnim() { defaultValue = 1000.0f; }
    std::string tweenType = "spring";

    void onEnable() override;

    static void registerType();
};

}  // namespace game
