#pragma once
// Slides a rifle's parts together in the gun shop when asked, always in world coordinates.

#include "game/ui_effects/SlideEffect.h"

namespace game {

class MoveEffectHandlerGun : public SlideEffect {
public:
    MoveEffectHandlerGun() { defaultValue = 1500.0f; }
    void ShowGunAssembleAnim();

    static void registerType();
};

}  // namespace game
