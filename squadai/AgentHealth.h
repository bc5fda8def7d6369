#pragma once
// An agent's health: hit points behind optional shields, the hit boxes on its limbs, and what happens when it
// dies — the body goes limp (ragdoll released, or the death animation when the agent uses one), the mind stops,
// and in solo play the mind's object is removed at once and the body `bodyRemovalDelay` seconds later.
//
// Hook point: `damage` is the one entry every hit goes through (hit boxes call it with the damage after their
// multiplier). The base lowers the health (`reduceHealth`), makes a living agent turn on its attacker
// (`reactToHit`) and, once health reaches 0, calls `goLimp`. A game that adds its own rules to deaths derives
// from this class, overrides `damage` and calls the same three pieces in its own order.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace squadai {

class HitBox;

/// One hit on an agent, as its health receives it.
struct DamageInfo {
    float amount = 0.0f;                  // after the part's multiplier, before shields
    bool fromBullet = true;               // a bullet or shot (the only kind of damage the package deals)
    engine::GameObject* shooter = nullptr;  // the shooting agent's body, or null (the player, the scenery)
    bool byPlayer = false;
    engine::Vec3 direction{0.0f};         // of the shot, unit length or zero
    float force = 0.0f;
    HitBox* part = nullptr;               // the hit box struck, or null
};

class AgentHealth : public engine::Component {
public:
    float health = 100.0f;
    /// Absorbs damage before the health does, on agents whose shields block damage.
    float shields = 0.0f;
    bool shieldsBlockDamage = false;
    /// Plays the animation component's death clip instead of releasing the ragdoll.
    bool useDeathAnimation = false;
    /// Seconds from going limp to the body's removal in solo play. It must outlast whatever still reads the
    /// body after a death: the game's kill bonus (4 s after the kill) and the slow-motion final shot's flight.
    float bodyRemovalDelay = 15.0f;

    /// The hook every hit goes through; see the class comment.
    virtual void damage(const DamageInfo& hit);

    /// Takes `amount` off the shields first (when they block damage), the rest off the health (never below 0);
    /// returns the health left.
    float reduceHealth(float amount);
    /// A living agent hit by another turns to fight it, even unseen.
    void reactToHit(const DamageInfo& hit);
    /// The body goes limp: ragdoll bodies released (or the death animation), colliders kept on, aim component,
    /// animator and gun off, the mind stopped; in solo play the clean-up is scheduled. Runs once until `revive`.
    void goLimp();
    /// Brings a limp agent back (respawn): ragdoll bodies kinematic again, colliders on, aim component, animator
    /// and gun on, this component on, health = `newHealth`.
    void revive(float newHealth);

    bool limp() const { return limp_; }
    bool living() const { return !limp_ && health > 0.0f; }
    /// The hit boxes on this agent's body, found on the first use.
    std::vector<HitBox*> hitBoxes();
    /// The rigid bodies of the ragdoll (every body under the agent's root).
    std::vector<engine::Rigidbody*> ragdollBodies() const;
    /// The agent's root object (the body every component of the agent lives on or under).
    engine::GameObject& bodyRoot() const;
    /// Times the body has gone limp (tests and the console read it).
    int32_t timesWentLimp() const { return limpCount_; }

    /// The health of the agent that owns `object` (on it or an ancestor).
    static AgentHealth* of(const engine::GameObject& object);

    void awake() override;

private:
    void releaseBody();
    void holdBody();
    void setAgentPartsEnabled(bool enabled);
    void scheduleCleanUp();

    std::vector<engine::Ref<HitBox>> hitBoxes_;
    bool hitBoxesFound_ = false;
    bool limp_ = false;
    int32_t limpCount_ = 0;
};

}  // namespace squadai
