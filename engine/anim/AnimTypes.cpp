/*
 * Makes the animation components known to the reflection registry, so that scene files and
 * commands can reach their fields and operations by name. Plain members are bound directly, while
 * clips, transitions and animator states pass through lists of strings that are converted on every
 * read and write. The clip and transition setters parse the whole list into temporaries before
 * they touch the component, so a bad entry leaves it as it was. registerAnimTypes is the single
 * way in and runs the four registrations once.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/anim/KeyframePose.h"
#include "engine/anim/TransitionText.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

// An explicit specialisation has to be declared before the first use that would instantiate the
// template, so keep it above the registrations. The numbers must stay equal to the values of Pose.
template <>
struct EnumTraits<Pose> {
    static const EnumInfo& info() {
        static const EnumInfo pose{"Pose",
                                   {{"Stand", 0}, {"Walk", 1}, {"Run", 2}, {"Crouch", 3}, {"Aim", 4}, {"Hit", 5}, {"Dead", 6}}};
        return pose;
    }
};

namespace {

// A clip player's clips as a scene file gives them: "NAME:SECONDS", or "NAME:SECONDS:loop" for a looping clip.
std::string clipEntry(const AnimationClip& clip) {
    // Writes the form that parseClipEntry reads. Name, length and loop flag are all that goes into
    // the entry, so anything else a clip holds is not carried through this text.
    std::string entry = clip.name + ":" + formatValue(Value(clip.length));
    return clip.loop ? entry + ":loop" : entry;
}

// Cuts the entry at its first two colons and writes `out` only on success. For "idle:2:loop" the
// colons are at 4 and 6, so count is 1, the seconds are "2" and the tail is "loop".
bool parseClipEntry(std::string_view entry, AnimationClip& out) {
    const size_t first = entry.find(':');
    // A colon at position 0 would mean an empty name, which is refused like a missing colon.
    if (first == std::string_view::npos || first == 0) {
        return false;
    }
    const size_t second = entry.find(':', first + 1);
    // Without a second colon count is npos, which substr takes as "to the end": "fire:0.3" yields
    // "0.3".
    const size_t count = second == std::string_view::npos ? second : second - first - 1;
    const std::string_view seconds = entry.substr(first + 1, count);
    float length = 0.0f;
    // Written as !(length > 0) so that NaN is refused along with zero and negative lengths;
    // `length <= 0` would let NaN pass.
    if (!parseFloat(seconds, length) || !(length > 0.0f)) {
        return false;
    }
    // The tail must be exactly "loop", so "idle:2:" and "idle:2:loop:x" both fail. Past this
    // check, the mere presence of a second colon means a looping clip.
    if (second != std::string_view::npos && entry.substr(second + 1) != "loop") {
        return false;
    }
    out = AnimationClip{std::string(entry.substr(0, first)), length, second != std::string_view::npos, {}};
    return true;
}

// Adds (or replaces) every clip of the list; nothing changes when one entry is malformed.
FieldInfo clipsField() {
    return FieldInfo{
        "clips", Traits<std::vector<std::string>>::desc(),
        [](const Component& self) {
            // The cast is unchecked; it holds because this field is added to the type info of
            // Animation alone.
            const auto& player = static_cast<const Animation&>(self);
            std::vector<std::string> entries;
            for (const AnimationState& s : player.states()) {
                // Dereferenced without a null check because addClip stores a clip and its state
                // under one name. Code that gets a state through state() must therefore not rename
                // it.
                entries.push_back(clipEntry(*player.getClip(s.name)));
            }
            return Traits<std::vector<std::string>>::to(entries);
        },
        [](Component& self, const Value& value) {
            std::vector<std::string> entries;
            if (!Traits<std::vector<std::string>>::from(value, entries)) {
                return false;
            }
            // Parsed apart from the component, so that a failure at the last entry has not already
            // added the first ones.
            std::vector<AnimationClip> clips(entries.size());
            for (size_t i = 0; i < entries.size(); ++i) {
                if (!parseClipEntry(entries[i], clips[i])) {
                    return false;
                }
            }
            // Clips missing from the list stay on the component. When a name occurs twice the
            // later entry wins: "fire:0.3" then "fire:0.5" leaves one clip of 0.5 s.
            for (AnimationClip& clip : clips) {
                static_cast<Animation&>(self).addClip(std::move(clip));
            }
            return true;
        }};
}

// Gives the same order as stateClips, entry for entry; the two property setters in
// registerAnimator depend on that pairing.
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
    auto builder = Registry::instance().define<Animation>("Animation");
    // Pushed straight onto the type info because the clips have no single member to bind; the
    // field carries its own getter and setter.
    builder.info().fields.push_back(clipsField());
    // The casts choose one overload each, as the address of play, stop or isPlaying alone would be
    // ambiguous. The two forms of stop need two operation names. A member pointer carries no
    // default argument, so the 0.3 s of crossFade is not part of what is bound here.
    builder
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

// An animator's parameter as a value of its own kind; a trigger reads as whether it is set.
bool parameterValue(const Component& c, std::string_view name, Value& out) {
    // An unknown name returns false and leaves `out` untouched.
    const AnimatorParameter* p = static_cast<const Animator&>(c).parameter(name);
    if (p == nullptr) {
        return false;
    }
    switch (p->type) {
        case AnimatorParameterType::Float: out = Value(p->floatValue); break;
        case AnimatorParameterType::Int: out = Value(p->intValue); break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: out = Value(p->boolValue); break;
    }
    return true;
}

// The animator's transitions as scene files give them, one line each (see TransitionText.h); nothing changes
// when one line is malformed, and the line and the reason are logged.
FieldInfo transitionsField() {
    return FieldInfo{
        "transitions", Traits<std::vector<std::string>>::desc(),
        [](const Component& self) {
            std::vector<std::string> lines;
            for (const AnimatorTransition& t : static_cast<const Animator&>(self).transitions()) {
                lines.push_back(formatTransition(t));
            }
            return Traits<std::vector<std::string>>::to(lines);
        },
        [](Component& self, const Value& value) {
            std::vector<std::string> lines;
            if (!Traits<std::vector<std::string>>::from(value, lines)) {
                return false;
            }
            // The old transitions are cleared only after every line has parsed, so a failure keeps
            // the animator's present set.
            std::vector<AnimatorTransition> parsed(lines.size());
            for (size_t i = 0; i < lines.size(); ++i) {
                std::string error;
                if (!parseTransition(lines[i], parsed[i], error)) {
                    // The logged index counts from 0, so the second line of the list is reported
                    // as transitions[1].
                    Log::error("Animator.transitions[{}]: {}", i, error);
                    return false;
                }
            }
            auto& animator = static_cast<Animator&>(self);
            // Unlike the clips field, this one replaces the whole set: an empty list removes every
            // transition.
            animator.clearTransitions();
            for (AnimatorTransition& t : parsed) {
                // std::move is only a cast here; the contents move in the assignment, after
                // addTransition has been given t.from and t.to.
                animator.addTransition(t.from, t.to) = std::move(t);
            }
            return true;
        }};
}

void registerAnimator() {
    auto builder = Registry::instance().define<Animator>("Animator");
    builder.info().namedValue = parameterValue;  // `get PATH:Animator.NAME` reads a parameter
    builder.info().fields.push_back(transitionsField());
    // The properties "states" and "stateClips" each replace one half and read the other back from
    // the animator. Setting three names on an animator without states thus calls setStates with
    // three names and no clips, until "stateClips" is set too. The two forms of setFloat are told
    // apart by the casts and registered under separate names.
    builder.field("speed", &Animator::speed)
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

// The field "clip" can be written, while "currentClip" and "time" only report playback; the
// operation "play" is the way to act on it by name.
void registerKeyframePose() {
    Registry::instance()
        .define<KeyframePose>("KeyframePose")
        .field("clip", &KeyframePose::clip)
        .field("blendTime", &KeyframePose::blendTime)
        .field("chestPart", &KeyframePose::chestPart)
        .field("headPart", &KeyframePose::headPart)
        .field("lookAtPosition", &KeyframePose::lookAtPosition)
        .field("lookAtWeight", &KeyframePose::lookAtWeight)
        .field("chestShare", &KeyframePose::chestShare)
        .field("maxLookAngle", &KeyframePose::maxLookAngle)
        .readOnly("currentClip", [](const KeyframePose& p) { return p.currentClip(); })
        .readOnly("time", [](const KeyframePose& p) { return p.time(); })
        .op("play", &KeyframePose::play)
        .op("setLookAt", &KeyframePose::setLookAt);
}

}  // namespace

// The initialiser of a static local runs once, even with several threads calling, and later calls
// return at once. None of the registrations may call back into this function, since re-entering
// the initialiser is undefined behaviour.
void registerAnimTypes() {
    static const bool done = [] {
        registerAnimation();
        registerAnimator();
        registerCharacterPose();
        registerKeyframePose();
        return true;
    }();
    (void)done;
}

}  // namespace engine
