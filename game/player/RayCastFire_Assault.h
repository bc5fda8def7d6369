#pragma once
// A second shot component that only marks scenery: rays spread by `inaccuracy` leave a "BulletShot" mark stuck
// to what they hit. It deals no damage.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/raycastfire.h"

namespace game {

class RayCastFire_Assault : public engine::Component {
public:
    static engine::Ref<RayCastFire_Assault> myScript;

    int32_t projectilecount = 1;
    float inaccuracy = 0.1f;  // largest sideways and upward offset of a ray per unit forward
    std::string impactnormal;  // mark template
    RayHitRecord hit;

    static constexpr float kRange = 500.0f;

    void awake() override { myScript = this; }

    /// Answers the message "fire".
    void fire();

    static void registerType();
};

}  // namespace game
