/*
 * Builds a soldier's animator graph from parallel lists of names instead of wiring it by hand. On
 * awake each trigger becomes a parameter, and each existing state gets transitions to the states
 * those triggers stand for. One-shot states let only the interrupting triggers cut them short and
 * otherwise go on to their return state.
 */
#include "game/enemies/soldiers/SoldierAnimationSet.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace game {

bool SoldierAnimationSet::isOneShot(const std::string& state) const {
    return std::find(oneShotStates.begin(), oneShotStates.end(), state) != oneShotStates.end();
}

bool SoldierAnimationSet::interrupts(const std::string& trigger) const {
    return std::find(interruptTriggers.begin(), interruptTriggers.end(), trigger) != interruptTriggers.end();
}

void SoldierAnimationSet::awake() {
    engine::Animator* animator = gameObject().getComponent<engine::Animator>();
    if (animator == nullptr) {
        engine::Log::warning("{}: SoldierAnimationSet: no Animator on the object", gameObject().path());
        return;
    }
    // The lists are read in pairs by index, so unequal lengths would read past an end. The check
    // comes before anything is added, leaving the animator untouched on a mismatch.
    if (triggers.size() != triggerStates.size() || oneShotStates.size() != returnStates.size()) {
        engine::Log::error("{}: SoldierAnimationSet: triggers and triggerStates (or oneShotStates and "
                           "returnStates) differ in length",
                           gameObject().path());
        return;
    }
    for (const std::string& trigger : triggers) {
        animator->addParameter(trigger, engine::AnimatorParameterType::Trigger);
    }
    // Copied: adding transitions does not touch the states, but the list is the animator's own.
    const std::vector<engine::AnimatorState> states = animator->states();
    for (const engine::AnimatorState& from : states) {
        const bool oneShot = isOneShot(from.name);
        for (size_t i = 0; i < triggers.size(); ++i) {
            // No state leads to itself: a soldier sets its trigger every frame, which would keep
            // restarting the clip. With states A, B and one-shot H, each with its own trigger and
            // only H's interrupting, A and B get two transitions each and H none.
            if (triggerStates[i] == from.name || (oneShot && !interrupts(triggers[i]))) {
                continue;
            }
            animator->addTransition(from.name, triggerStates[i]).when(triggers[i]).blend(blendTime);
        }
    }
    // These need no trigger: the one-shot plays to its end, then blends into the return state at
    // the same index.
    for (size_t i = 0; i < oneShotStates.size(); ++i) {
        animator->addTransition(oneShotStates[i], returnStates[i]).exitAt(1.0f).blend(blendTime);
    }
}

void SoldierAnimationSet::registerType() {
    engine::Registry::instance()
        .define<SoldierAnimationSet>("SoldierAnimationSet")
        .field("triggers", &SoldierAnimationSet::triggers)
        .field("triggerStates", &SoldierAnimationSet::triggerStates)
        .field("oneShotStates", &SoldierAnimationSet::oneShotStates)
        .field("returnStates", &SoldierAnimationSet::returnStates)
        .field("interruptTriggers", &SoldierAnimationSet::interruptTriggers)
        .field("blendTime", &SoldierAnimationSet::blendTime);
}

}  // namespace game
