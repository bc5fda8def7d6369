#pragma once
// One body part's collider on an agent: a hit here is worth `damageMultiplier` times its damage (a head a lot,
// a leg less) and pushes the part when the body goes limp.
//
// Hook point: `ApplyDamage(damage, force, direction, shooter, byPlayer)`, which the player's shots, the
// package's bullets and explosions call. The base multiplies, pushes the part one frame later
// (`AddForceVector`), records the damage and hands it to the agent's health as a bullet's. A game that shows
// hints or adds side flags derives from this class and overrides `ApplyDamage`, calling the base's.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace squadai {

class AgentHealth;

class HitBox : public engine::Component {
public:
    float damageMultiplier = 1.0f;
    /// The agent's health; found above this part on creation when unset.
    engine::Ref<AgentHealth> healthRef;

    virtual void ApplyDamage(float damage, float force, engine::Vec3 direction, engine::Ref<engine::GameObject> shooter,
                             bool byPlayer);
    /// Pushes this part's body by `forceVector` (an impulse) — when the body has gone limp; a living
    /// (kinematic) part ignores it.
    void AddForceVector(engine::Vec3 forceVector);

    AgentHealth* health() const { return healthRef.get(); }
    engine::Rigidbody* body() const;
    /// The damage of the last hit, after the multiplier.
    float lastDamage() const { return lastDamage_; }

    void awake() override;

private:
    engine::Coroutine pushLater(engine::Vec3 forceVector);
    float lastDamage_ = 0.0f;
};

}  // namespace squadai
