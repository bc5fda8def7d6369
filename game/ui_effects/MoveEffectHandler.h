#pragma once
// Slides an element in from off its place each time it is shown, overshooting a little at both ends.

#include "game/ui_effects/SlideEffect.h"

namespace game {

class MoveEffectHandler : public SlideEffect {
public:
    MoveEffectHandler() { defaultValue = 1500.0f; }
    void onEnable() override;

    static void registerType();
};

}  // namespace game
