/*
 * Takes a hit from damage through reduceHealth to one of two ends: reactToHit while health
 * remains, goLimp once it is gone. The limp_ flag separates the living from the dead; goLimp sets
 * it and revive clears it, and both work on the same parts through setAgentPartsEnabled and the
 * hit box list. The body is either a jointed ragdoll or loose rigid bodies, and releaseBody and
 * holdBody handle both forms. When the squad controller says dead agents are removed, goLimp also
 * schedules the destruction of mind and body.
 */
#include "squadai/AgentHealth.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/AgentAnimation.h"
#include "squadai/AgentGun.h"
#include "squadai/AgentSound.h"
#include "squadai/AimController.h"
#include "squadai/BehaviourController.h"
#include "squadai/HitBox.h"
#include "squadai/SquadController.h"
#include "squadai/TargetRecord.h"

namespace squadai {

AgentHealth* AgentHealth::of(const engine::GameObject& object) { return object.getComponentInParent<AgentHealth>(); }

engine::GameObject& AgentHealth::bodyRoot() const { return gameObject(); }

void AgentHealth::damage(const DamageInfo& hit) {
    // Hits on a body already down are ignored, so they neither drain health further nor start a
    // second death.
    if (!living()) {
        return;
    }
    if (reduceHealth(hit.amount) > 0.0f) {
        reactToHit(hit);
        return;
    }
    goLimp();
}

float AgentHealth::reduceHealth(float amount) {
    // Zero and negative amounts change nothing, so this cannot be used to heal.
    if (amount <= 0.0f) {
        return health;
    }
    // With shields 20 and health 100, a hit of 50 loses 20 to the shields and takes 30 off the
    // health, leaving 70. With shieldsBlockDamage off, the full 50 reaches the health and the
    // shields stay at 20.
    if (shieldsBlockDamage && shields > 0.0f) {
        const float absorbed = std::min(shields, amount);
        shields -= absorbed;
        amount -= absorbed;
    }
    health = std::max(0.0f, health - amount);
    return health;
}

void AgentHealth::reactToHit(const DamageInfo& hit) {
    engine::GameObject& root = bodyRoot();
    if (AgentAnimation* animation = root.getComponentInChildren<AgentAnimation>(true)) {
        animation->playHit();
    }
    if (AgentSound* sound = root.getComponentInChildren<AgentSound>(true)) {
        sound->playHurt();
    }
    TargetRecord* self = TargetRecord::of(root);
    // Without an active record the agent still flinches and cries out, but does not turn on
    // anyone.
    if (self == nullptr || !self->isActiveAndEnabled()) {
        return;
    }
    TargetRecord* attacker = hit.shooter != nullptr ? TargetRecord::of(*hit.shooter) : nullptr;
    // The player's shots may come without a shooter object, so the attacker is then taken from the
    // controller's player record. If there is no controller, the attacker stays unknown.
    if (attacker == nullptr && hit.byPlayer) {
        const SquadController* controller = SquadController::instance.get();
        attacker = controller != nullptr ? controller->playerRecord() : nullptr;
    }
    if (attacker != nullptr) {
        self->noticeAttacker(*attacker);
    }
}

void AgentHealth::awake() {
    // A clone's copied list would name the original's parts.
    hitBoxes_.clear();
    hitBoxesFound_ = false;
}

std::vector<HitBox*> AgentHealth::hitBoxes() {
    if (!hitBoxesFound_) {
        // Set before the search so that an empty result is remembered too. Hit boxes added to the
        // body later are not picked up until awake clears the flag.
        hitBoxesFound_ = true;
        for (HitBox* part : bodyRoot().getComponentsInChildren<HitBox>(true)) {
            // A box belongs here if it names this health, or names none and this is the nearest
            // health above it. Boxes that name another agent's health are left out even when they
            // sit under this body.
            if (part->health() == this || (part->health() == nullptr && AgentHealth::of(part->gameObject()) == this)) {
                hitBoxes_.emplace_back(part);
            }
        }
    }
    std::vector<HitBox*> parts;
    for (const auto& part : hitBoxes_) {
        // The list holds references, so parts that are gone by now are skipped, and the caller
        // gets plain pointers to use at once rather than keep.
        if (part) {
            parts.push_back(part.get());
        }
    }
    return parts;
}

std::vector<engine::Rigidbody*> AgentHealth::ragdollBodies() const {
    if (const engine::Ragdoll* ragdoll = bodyRoot().getComponentInChildren<engine::Ragdoll>(true)) {
        return ragdoll->bodies();
    }
    std::vector<engine::Rigidbody*> bodies = bodyRoot().getComponentsInChildren<engine::Rigidbody>(true);
    // The root's own body (if any) carries the living agent, not a limb.
    std::erase_if(bodies, [&](engine::Rigidbody* b) { return &b->gameObject() == &bodyRoot(); });
    return bodies;
}

// A jointed ragdoll when the figure has one; otherwise its limbs fall each on its own.
void AgentHealth::releaseBody() {
    if (engine::Ragdoll* ragdoll = bodyRoot().getComponentInChildren<engine::Ragdoll>(true)) {
        ragdoll->release();
        return;
    }
    for (engine::Rigidbody* limb : ragdollBodies()) {
        limb->setIsKinematic(false);
        limb->wakeUp();
    }
}

void AgentHealth::holdBody() {
    if (engine::Ragdoll* ragdoll = bodyRoot().getComponentInChildren<engine::Ragdoll>(true)) {
        ragdoll->reset();
        return;
    }
    for (engine::Rigidbody* limb : ragdollBodies()) {
        // Motion left from the fall is cleared before the limb is made kinematic, so that none of
        // it carries into the next release.
        limb->setVelocity(engine::Vec3(0.0f));
        limb->setAngularVelocity(engine::Vec3(0.0f));
        limb->setIsKinematic(true);
    }
}

// The parts that act for a living agent: its aim, gun, animator and record as a target.
void AgentHealth::setAgentPartsEnabled(bool enabled) {
    engine::GameObject& root = bodyRoot();
    for (AimController* aim : root.getComponentsInChildren<AimController>(true)) {
        aim->setEnabled(enabled);
    }
    for (AgentGun* gun : root.getComponentsInChildren<AgentGun>(true)) {
        gun->setEnabled(enabled);
    }
    // Switching the record off is what makes other agents' guns break off their bursts at this
    // one.
    if (TargetRecord* record = root.getComponent<TargetRecord>()) {
        record->setEnabled(enabled);
    }
    // Off the crowd, so that the living do not steer round a corpse.
    if (engine::NavAgent* legs = root.getComponent<engine::NavAgent>()) {
        legs->setEnabled(enabled);
    }
    const bool animated = useDeathAnimation && !enabled;  // the death clip needs the animator running
    for (engine::Animator* animator : root.getComponentsInChildren<engine::Animator>(true)) {
        animator->setEnabled(enabled || animated);
    }
}

void AgentHealth::goLimp() {
    // Makes repeated calls harmless until revive. The flag is set before anything else, so a call
    // coming back in from one of the steps below returns here.
    if (limp_) {
        return;
    }
    limp_ = true;
    ++limpCount_;
    engine::GameObject& root = bodyRoot();
    AgentAnimation* animation = root.getComponentInChildren<AgentAnimation>(true);
    // An agent set to use the death animation but lacking the animation component falls back to
    // the loose body.
    if (useDeathAnimation && animation != nullptr) {
        animation->playDeath();
    } else {
        releaseBody();
    }
    for (HitBox* part : hitBoxes()) {
        for (engine::Collider* collider : part->gameObject().getComponents<engine::Collider>()) {
            collider->setEnabled(true);
        }
    }
    // Comes after playDeath and leaves the animators on when useDeathAnimation is set, or the clip
    // just triggered would not run.
    setAgentPartsEnabled(false);
    if (BehaviourController* mind = BehaviourController::of(root)) {
        mind->Stop();
    }
    if (SquadController::removesDeadAgents()) {
        scheduleCleanUp();
    }
}

void AgentHealth::scheduleCleanUp() {
    engine::GameObject& root = bodyRoot();
    if (BehaviourController* mind = BehaviourController::of(root)) {
        // When the mind sits on the body's own object, only the component is destroyed; destroying
        // the object would take the body away at once instead of after the delay.
        if (&mind->gameObject() == &root) {
            world().destroy(*mind);
        } else {
            world().destroy(mind->gameObject());
        }
    }
    // The delay is read now, so changing bodyRemovalDelay after the death has no effect on this
    // body. A negative value counts as 0.
    world().destroy(root, std::max(0.0f, bodyRemovalDelay));
}

// Undoes goLimp in an order that holds the limbs still before the animators start posing them
// again. Shields are left as they were and the limp count keeps its total.
void AgentHealth::revive(float newHealth) {
    limp_ = false;
    holdBody();
    for (HitBox* part : hitBoxes()) {
        for (engine::Collider* collider : part->gameObject().getComponents<engine::Collider>()) {
            collider->setEnabled(true);
        }
    }
    setAgentPartsEnabled(true);
    setEnabled(true);
    // Taken as given, without a clamp: the agent counts as living only if newHealth is above 0.
    health = newHealth;
}

}  // namespace squadai
