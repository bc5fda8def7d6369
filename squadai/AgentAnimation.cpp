/*
 * Feeds the animator in two ways. Each frame, update polls the agent's mind, legs and gun and
 * writes speed, aim and crouch as lasting values; the play methods are called from outside at the
 * moment of an event and set one-shot triggers. The triggers need only the animator, so a hit or
 * death still plays when the mind is gone.
 */
#include "squadai/AgentAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "squadai/AgentGun.h"
#include "squadai/BehaviourController.h"
#include "squadai/CoverPoint.h"
#include "squadai/MovementDriver.h"

namespace squadai {

void AgentAnimation::awake() {
    if (!animator) {
        animator = gameObject().getComponentInChildren<engine::Animator>(true);
    }
    mind_ = nullptr;
    gun_ = nullptr;
    searched_ = false;
}

void AgentAnimation::trigger(const std::string& name) {
    engine::Animator* a = animator.get();
    // An empty name switches that trigger off, and a name the animator lacks is dropped here
    // before setTrigger sees it.
    if (a != nullptr && !name.empty() && a->parameter(name) != nullptr) {
        a->setTrigger(name);
    }
}

void AgentAnimation::playFire() { trigger(fireTrigger); }
void AgentAnimation::playReload() { trigger(reloadTrigger); }
void AgentAnimation::playHit() { trigger(hitTrigger); }
void AgentAnimation::playDeath() { trigger(deathTrigger); }

void AgentAnimation::update() {
    engine::Animator* a = animator.get();
    // Without its brain (a dead agent's is destroyed first) the agent looks again, but only once something was
    // added or removed since it last looked: the same search over the same body finds the same nothing.
    if (!mind_ && (!searched_ || searchStamp_ != engine::GameObject::structureStamp())) {
        mind_ = BehaviourController::of(gameObject());
        gun_ = gameObject().getComponentInChildren<AgentGun>(true);
        searched_ = true;
        searchStamp_ = engine::GameObject::structureStamp();
    }
    const BehaviourController* mind = mind_.get();
    if (a == nullptr || mind == nullptr) {
        return;
    }
    const MovementDriver* legs = mind->movement();
    // An agent without a movement driver reads as standing still, so the parameter falls to 0
    // instead of keeping its last value.
    const float speed = legs != nullptr ? engine::math::length(legs->velocity()) : 0.0f;
    if (a->parameter(speedParameter) != nullptr) {
        a->setFloat(speedParameter, speed);
    }
    if (a->parameter(aimParameter) != nullptr) {
        const AgentGun* gun = gun_.get();
        // A gun that is switched off lowers the aim even if it still holds a target.
        a->setBool(aimParameter, gun != nullptr && gun->isActiveAndEnabled() && gun->target() != nullptr);
    }
    if (a->parameter(crouchParameter) != nullptr) {
        const CoverPoint* cover = mind->cover();
        // Having crouch cover assigned is not enough: the agent stays upright on the way there and
        // ducks once its legs report arrival.
        const bool inCover = cover != nullptr && cover->crouch && legs != nullptr && legs->arrived();
        a->setBool(crouchParameter, inCover);
    }
}

}  // namespace squadai
