#pragma once
// The blast of an explosion object (authored inactive: every time it is switched on it goes off). A moment after
// it is enabled it measures how far the player is; closer than 11 units the player takes 30 damage and the
// camera shakes, except while the final bullet flies, when nothing can hurt the player.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class Checkexplosion : public engine::Component {
public:
    static constexpr float kDelay = 0.01f;
    static constexpr float kBlastRadius = 11.0f;
    static constexpr float kDamage = 30.0f;

    float dist = 0.0f;  // the player's distance at the last blast

    void onEnable() override;

    static void registerType();

private:
    engine::Coroutine blast();
};

}  // namespace game
