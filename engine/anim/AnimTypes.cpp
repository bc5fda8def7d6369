#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/core/Reflection.h"

namespace engine {

template <>
struct EnumTraits<Pose> {
    static const EnumInfo& info() {
        static const EnumInfo pose{"Pose",
                                   {{"Stand", 0}, {"Walk", 1}, {"Run", 2}, {"Crouch", 3}, {"Aim", 4}, {"Hit", 5}, {"Dead", 6}}};
        return pose;
    }
};

namespace {

std::vector<std::string> stateNames(const Animator& a) {
    std::vector<std::string> out;
    for (const AnimatorState& s : a.states()) {
        out.push_back(s.name);
    }
    return out;
}

std::vector<std::string> stateClips(const Animator& a) {
    std::vector<std::string> out;
    for (const AnimatorState& s : a.states()) {
        out.push_back(s.clip);
    }
    return out;
}

void registerAnimation() {
    Registry::instance()
        .define<Animation>("Animation")
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("unscaledTime", &Animation::unscaledTime)
        .op("play", static_cast<bool (Animation::*)(std::string_view)>(&Animation::play))
        .op("crossFade", &Animation::crossFade)
        .op("stop", static_cast<void (Animation::*)()>(&Animation::stop))
        .op("stopClip", static_cast<void (Animation::*)(std::string_view)>(&Animation::stop))
        .op("rewind", &Animation::rewind)
        .op("isPlaying", static_cast<bool (Animation::*)(std::string_view) const>(&Animation::isPlaying));
}

void registerAnimator() {
    Registry::instance()
        .define<Animator>("Animator")
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("ikPass", &Animator::ikPass)
        .field("defaultState", &Animator::defaultState)
        .property("states", stateNames,
                  [](Animator& a, const std::vector<std::string>& names) { a.setStates(names, stateClips(a)); })
        .property("stateClips", stateClips,
                  [](Animator& a, const std::vector<std::string>& clips) { a.setStates(stateNames(a), clips); })
        .op("setBool", &Animator::setBool)
        .op("getBool", &Animator::getBool)
        .op("setInteger", &Animator::setInteger)
        .op("getInteger", &Animator::getInteger)
        .op("setFloat", static_cast<void (Animator::*)(std::string_view, float)>(&Animator::setFloat))
        .op("setFloatDamped",
            static_cast<void (Animator::*)(std::string_view, float, float, float)>(&Animator::setFloat))
        .op("getFloat", &Animator::getFloat)
        .op("setTrigger", &Animator::setTrigger)
        .op("resetTrigger", &Animator::resetTrigger)
        .op("play", &Animator::play)
        .op("currentState", &Animator::currentState)
        .op("normalizedTime", &Animator::normalizedTime);
}

void registerCharacterPose() {
    Registry::instance()
        .define<CharacterPose>("CharacterPose")
        .field("deadParameter", &CharacterPose::deadParameter)
        .field("hitParameter", &CharacterPose::hitParameter)
        .field("crouchParameter", &CharacterPose::crouchParameter)
        .field("aimParameter", &CharacterPose::aimParameter)
        .field("speedParameter", &CharacterPose::speedParameter)
        .field("walkSpeed", &CharacterPose::walkSpeed)
        .field("runSpeed", &CharacterPose::runSpeed)
        .field("walkCycle", &CharacterPose::walkCycle)
        .field("runCycle", &CharacterPose::runCycle)
        .field("blendTime", &CharacterPose::blendTime)
        .field("deadDrop", &CharacterPose::deadDrop)
        .field("applyToChildren", &CharacterPose::applyToChildren)
        .op("setPose", &CharacterPose::setPose)
        .op("pose", &CharacterPose::pose);
}

}  // namespace

void registerAnimTypes() {
    static const bool done = [] {
        registerAnimation();
        registerAnimator();
        registerCharacterPose();
        return true;
    }();
    (void)done;
}

}  // namespace engine
