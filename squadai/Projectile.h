#pragma once
// A bullet in flight: moves `speed` metres a second along its forward, checking the stretch it covers each frame
// with a ray. The first collider it meets ends the flight: a hit box of an agent not of the shooter's team takes
// the bullet's damage (with its push, the shooter and "not the player"); the shooter's own parts and its team's
// are passed through; anything else stops it. It returns to its pool when it stops or after `lifeTime`.
//
// Hook point: `onImpact`, after the damage, for the hit's effect (nothing in the base).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace squadai {

class ObjectPool;

class Projectile : public engine::Component {
public:
    float damage = 5.0f;
    /// The shooter's team; -1: hurts every team.
    int32_t teamID = -1;
    engine::Ref<engine::GameObject> shooter;
    float speed = 120.0f;
    float force = 10.0f;
    float lifeTime = 2.0f;
    /// Layers the bullet meets (layer 2, "ignore rays", left out).
    int32_t hitMask = static_cast<int32_t>(~(1u << 2));

    /// Sends the bullet off from where it stands along its forward.
    void launch(float bulletDamage, int32_t shooterTeam, engine::GameObject* shooterBody, float bulletSpeed,
                float push);
    virtual void onImpact(const engine::RaycastHit& hit);

    bool flying() const { return flying_; }
    void onEnable() override;
    void update() override;

private:
    bool passesThrough(const engine::GameObject& object) const;
    void finish();
    bool flying_ = false;
    float age_ = 0.0f;
    engine::Ref<ObjectPool> pool_;
};

}  // namespace squadai
