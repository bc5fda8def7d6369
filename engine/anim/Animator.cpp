/*
 * Runs a character's state machine over named parameters. advance() enters the default state if
 * none is current, moves the state's time on while firing its clip's events, ages the running
 * blend, tries the transitions and ends with the IK pass. resolved() turns names into indices once
 * and keeps them until shapeChanged() marks them stale; clip, parameter and target indices are
 * still compared with the real names before use, since callers may hold references to entries.
 * generation_ goes up on each state entry and clip change, which is how an event pass notices that
 * a handler moved the machine.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}

// currentState() and previousState() return references, so "no state" needs a string that outlives
// the call.
const std::string kNoState;

}  // namespace

// --- transitions, built in a chain ---

AnimatorTransition& AnimatorTransition::when(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0.0f});
    return *this;
}
AnimatorTransition& AnimatorTransition::whenNot(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter), 0.0f});
    return *this;
}
AnimatorTransition& AnimatorTransition::whenGreater(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::whenLess(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::whenEquals(std::string parameter, int32_t value) {
    // The int is kept in the float threshold, which holds whole numbers exactly up to 16777216 in
    // size; conditionHolds() casts it back.
    conditions.push_back({AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::whenNotEqual(std::string parameter, int32_t value) {
    conditions.push_back({AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::exitAt(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::blend(float seconds) {
    // A negative time becomes 0, which means no blend: tryTransition() then keeps no previous
    // state.
    duration = std::max(0.0f, seconds);
    return *this;
}

// --- parameters ---

bool Animator::firstWarning(std::string_view name) const {
    // One list serves both kinds of warning, so a name logged once as missing stays silent if it
    // is later used with the wrong type.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) {
        return false;
    }
    warned_.emplace_back(name);
    return true;
}

void Animator::warnOnce(std::string_view name, std::string_view problem) const {
    if (firstWarning(name)) {
        Log::warning("{}: animator parameter \"{}\" {}", gameObject().path(), name, problem);
    }
}

void Animator::warnWrongType(std::string_view name, AnimatorParameterType have, AnimatorParameterType wanted) const {
    if (firstWarning(name)) {
        Log::warning("{}: animator parameter \"{}\" is {}, not {}", gameObject().path(), name, typeName(have),
                     typeName(wanted));
    }
}

AnimatorParameter* Animator::find(std::string_view name) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const AnimatorParameter* Animator::parameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// The lookup behind the getters: it creates nothing, and gives null for an unknown name as well as
// for a wrong type, so the getters fall back on false or 0.
const AnimatorParameter* Animator::find(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameter* p = parameter(name);
    if (p == nullptr) {
        warnOnce(name, "does not exist");
        return nullptr;
    }
    if (p->type != type) {
        warnWrongType(name, p->type, type);
        return nullptr;
    }
    return p;
}

// The lookup behind the setters: a missing name is created with the setter's type, so a misspelt
// name in a set call makes a new parameter instead of a warning. The pointer lies inside
// parameters_ and holds only until the next parameter is added.
AnimatorParameter* Animator::findForSet(std::string_view name, AnimatorParameterType type) {
    AnimatorParameter* p = find(name);
    if (p == nullptr) {
        parameters_.push_back(AnimatorParameter{std::string(name), type});
        // A condition that resolved to -1 may now have its parameter, so the indices must be
        // rebuilt.
        shapeChanged();
        return &parameters_.back();
    }
    if (p->type != type) {
        warnWrongType(name, p->type, type);
        return nullptr;
    }
    return p;
}

void Animator::addParameter(std::string_view name, AnimatorParameterType type) {
    // An existing parameter keeps its value and its type, even when another type is asked for.
    if (find(name) == nullptr) {
        parameters_.push_back(AnimatorParameter{std::string(name), type});
        shapeChanged();
    }
}

void Animator::setBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = findForSet(name, AnimatorParameterType::Bool)) {
        p->boolValue = value;
    }
}

bool Animator::getBool(std::string_view name) const {
    const AnimatorParameter* p = find(name, AnimatorParameterType::Bool);
    return p != nullptr && p->boolValue;
}

void Animator::setInteger(std::string_view name, int32_t value) {
    if (AnimatorParameter* p = findForSet(name, AnimatorParameterType::Int)) {
        p->intValue = value;
    }
}

int32_t Animator::getInteger(std::string_view name) const {
    const AnimatorParameter* p = find(name, AnimatorParameterType::Int);
    return p != nullptr ? p->intValue : 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = findForSet(name, AnimatorParameterType::Float)) {
        p->floatValue = value;
        // A plain set drops the spring's velocity, so a later damped set starts from rest.
        p->dampVelocity = 0.0f;
    }
}

void Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    AnimatorParameter* p = findForSet(name, AnimatorParameterType::Float);
    if (p == nullptr) {
        return;
    }
    if (dampTime <= 0.0f) {
        p->floatValue = target;
        p->dampVelocity = 0.0f;
        return;
    }
    // With no time passed, value and velocity both stay, and the motion goes on from there at the
    // next positive step.
    if (deltaTime <= 0.0f) {
        return;
    }
    // For value 0, target 1, velocity 0, dampTime 0.2 and a step of 0.1: w is 10, decay is e^-1 or
    // about 0.368, c is -1 and push is -1. The value becomes 1 - 2 * 0.368, about 0.264, and the
    // velocity about 3.68.
    const double w = 2.0 / dampTime;
    const double dt = deltaTime;
    const double decay = std::exp(-w * dt);
    const double c = static_cast<double>(p->floatValue) - target;
    const double v = p->dampVelocity;
    const double push = (v + w * c) * dt;
    double value = target + (c + push) * decay;
    double velocity = (v - w * push) * decay;
    // The spring may be thrown past the target by a velocity left from an earlier target; a parameter that
    // blends poses must not swing, so it stops on the target instead.
    const bool wasBelow = p->floatValue < target;
    // Both sides are judged by the value from before the step, so floatValue may be overwritten
    // only after this check.
    const bool wasAbove = p->floatValue > target;
    if ((wasBelow && value > target) || (wasAbove && value < target)) {
        value = target;
        velocity = 0.0;
    }
    p->floatValue = static_cast<float>(value);
    p->dampVelocity = static_cast<float>(velocity);
}

float Animator::getFloat(std::string_view name) const {
    const AnimatorParameter* p = find(name, AnimatorParameterType::Float);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::setTrigger(std::string_view name) {
    if (AnimatorParameter* p = findForSet(name, AnimatorParameterType::Trigger)) {
        // Stays set from frame to frame until a transition that tests it is taken or
        // resetTrigger() clears it.
        p->boolValue = true;
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (AnimatorParameter* p = findForSet(name, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
    }
}

// --- states ---

AnimatorState& Animator::addState(std::string name, std::string clip, float stateSpeed) {
    shapeChanged();
    // Adding a known name updates that state in place. Its index does not change, so current_ and
    // previous_ go on pointing at the right states.
    if (const int at = stateIndex(name); at >= 0) {
        AnimatorState& s = states_[static_cast<size_t>(at)];
        s.clip = std::move(clip);
        s.speed = stateSpeed;
        return s;
    }
    states_.push_back(AnimatorState{std::move(name), std::move(clip), stateSpeed});
    // The reference holds until the list grows again.
    return states_.back();
}

void Animator::setStates(const std::vector<std::string>& names, const std::vector<std::string>& clips) {
    states_.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        states_.push_back(AnimatorState{names[i], i < clips.size() ? clips[i] : std::string()});
    }
    // The old indices mean nothing in the new list, so the machine returns to having no state and
    // the next advance() enters the default one. Transitions are kept, as they name their states
    // and are matched again when resolved. The generation bump stops an event pass that led here
    // from writing its own time back.
    current_ = -1;
    previous_ = -1;
    ++generation_;
    shapeChanged();
}

AnimatorTransition& Animator::addTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    shapeChanged();
    return transitions_.back();
}

void Animator::addClip(AnimationClip clip) {
    ++generation_;  // the clip list may move under an event pass that added to it
    shapeChanged();
    // A clip with a known name is replaced in place, and the states that play it take on the new
    // length, loop flag and events.
    for (AnimationClip& c : clips_) {
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

// With duplicate names, which setStates() lets in, the first state is the one found.
int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

template <class List>
int indexByName(const List& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// Rebuilds all indices when a change has marked them stale, otherwise returns them as they are. It
// can be called from const methods because resolved_ is mutable.
const Animator::Resolved& Animator::resolved() const {
    if (resolved_.valid) {
        return resolved_;
    }
    Resolved& r = resolved_;
    r.valid = true;
    const size_t count = states_.size();
    r.clipOfState.assign(count, -1);
    r.sameNameAs.assign(count, -1);
    r.fromState.resize(count);
    for (size_t s = 0; s < count; ++s) {
        r.clipOfState[s] = indexByName(clips_, states_[s].clip);
        // Own transitions are filed under the first state with a name; this lets a later duplicate
        // find them there.
        r.sameNameAs[s] = stateIndex(states_[s].name);
        r.fromState[s].clear();
    }
    r.fromAnyState.clear();
    r.target.clear();
    r.firstCondition.clear();
    r.parameterOf.clear();
    for (size_t i = 0; i < transitions_.size(); ++i) {
        const AnimatorTransition& t = transitions_[i];
        r.target.push_back(stateIndex(t.to));
        r.firstCondition.push_back(static_cast<int>(r.parameterOf.size()));
        for (const AnimatorCondition& c : t.conditions) {
            r.parameterOf.push_back(indexByName(parameters_, c.parameter));
        }
        // A transition whose `from` names no state lands in neither list, so it is not tried until
        // a rebuild finds such a state.
        if (t.from.empty()) {
            r.fromAnyState.push_back(static_cast<int>(i));
        } else if (const int from = stateIndex(t.from); from >= 0) {
            r.fromState[static_cast<size_t>(from)].push_back(static_cast<int>(i));
        }
    }
    // One entry more than there are transitions, so that the last one's condition count is also a
    // difference of neighbours. Two transitions with 2 and 1 conditions give 0, 2, 3.
    r.firstCondition.push_back(static_cast<int>(r.parameterOf.size()));
    return r;
}

const AnimationClip* Animator::clipOf(int state) const {
    if (state < 0) {
        return nullptr;
    }
    const std::string& name = states_[static_cast<size_t>(state)].clip;
    const int at = resolved().clipOfState[static_cast<size_t>(state)];
    if (at >= 0 && clips_[static_cast<size_t>(at)].name == name) {
        return &clips_[static_cast<size_t>(at)];
    }
    // A cached -1 is taken as the answer without a search, so a state that has no clip does not
    // cost a walk through the list at each call.
    const int found = at >= 0 ? indexByName(clips_, name) : -1;  // renamed through a kept reference
    return found >= 0 ? &clips_[static_cast<size_t>(found)] : nullptr;
}

float Animator::currentClipLength() const {
    const AnimationClip* clip = clipOf(current_);
    // Above zero in both cases, which normalizedTime() and exitTimeReached() rely on when they
    // divide by it.
    return clip != nullptr ? clip->safeLength() : 1.0f;
}

const std::string& Animator::currentState() const {
    return current_ < 0 ? kNoState : states_[static_cast<size_t>(current_)].name;
}

const std::string& Animator::previousState() const {
    return previous_ < 0 ? kNoState : states_[static_cast<size_t>(previous_)].name;
}

// Not wrapped: 3 seconds into a clip of 2 seconds gives 1.5.
float Animator::normalizedTime() const { return static_cast<float>(stateTime_ / currentClipLength()); }

float Animator::transitionProgress() const {
    if (previous_ < 0 || transitionDuration_ <= 0.0f) {
        return 1.0f;
    }
    return math::clamp01(transitionElapsed_ / transitionDuration_);
}

// Both play() and transitions come through here. Equal times mean that no exit fraction counts as
// crossed before the first step, and stateFresh_ makes that step include an event lying exactly at
// the start time. previous_ is left to the caller, which decides whether there is a blend.
void Animator::enter(int state, double time) {
    current_ = state;
    stateTime_ = time;
    previousStateTime_ = time;
    stateFresh_ = true;
    ++generation_;
}

bool Animator::play(std::string_view state, float normalizedTime) {
    const int at = stateIndex(state);
    if (at < 0) {
        Log::warning("{}: animator has no state \"{}\"", gameObject().path(), state);
        return false;
    }
    // A jump does not blend, so this also ends a blend in progress.
    previous_ = -1;
    current_ = at;  // so that the clip length below is the new state's
    // Half of a clip of 2 seconds enters at 1.0 second; events before that point are not called
    // for this pass.
    enter(at, static_cast<double>(normalizedTime) * currentClipLength());
    return true;
}

// --- one frame ---

bool Animator::advanceStateTime(double deltaTime) {
    const double from = stateTime_;
    const double to = from + deltaTime;
    previousStateTime_ = from;
    const bool fresh = stateFresh_;
    // Cleared before the events run, because a handler that calls play() sets it again for the new
    // state.
    stateFresh_ = false;
    if (const AnimationClip* clip = clipOf(current_)) {
        const uint32_t before = generation_;
        fireAnimationEvents(*clip, from, to, fresh, gameObject(), generation_);
        if (generation_ != before) {
            return false;  // an event moved the machine; where it put it stands for this frame
        }
    }
    // Written only after the events, and only if none of them changed the generation; otherwise it
    // would overwrite the time that play() has just set. Handlers therefore still see the time at
    // the start of the step.
    stateTime_ = to;
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) {
        return true;
    }
    const double length = currentClipLength();
    const double now = stateTime_ / length;
    const AnimationClip* clip = clipOf(current_);
    // Here the time is counted from entering the state, and the test goes on holding once met: an
    // exit time of 2.5 on a looping state holds from the middle of its third loop onward.
    if (clip == nullptr || !clip->loop || t.exitTime >= 1.0f) {
        return now >= t.exitTime;
    }
    // A looping state leaves at the exit fraction of whichever loop it is in: the step must cross it.
    const double before = previousStateTime_ / length;
    // With an exit time of 0.75, a step from 1.7 to 1.8 loops compares floor(0.95) = 0 with
    // floor(1.05) = 1 and has crossed. The next step, from 1.8 to 1.9, gives 1 on both sides and
    // has not, so conditions that come true then wait for the next loop.
    return std::floor(before - t.exitTime) < std::floor(now - t.exitTime);
}

int Animator::conditionParameter(const AnimatorTransition& t, size_t transition, size_t condition) const {
    const Resolved& r = resolved();
    const std::string& name = t.conditions[condition].parameter;
    const auto first = static_cast<size_t>(r.firstCondition[transition]);
    // If conditions were added through a kept reference since resolving, the stored slots no
    // longer match this transition, and reading past its own would reach those of the next one.
    // The count is compared first, then the name.
    if (static_cast<size_t>(r.firstCondition[transition + 1]) - first == t.conditions.size()) {
        const int at = r.parameterOf[first + condition];
        if (at >= 0 && parameters_[static_cast<size_t>(at)].name == name) {
            return at;
        }
    }
    return indexByName(parameters_, name);
}

bool Animator::conditionHolds(const AnimatorCondition& c, int parameter) const {
    const AnimatorParameter* p = parameter >= 0 ? &parameters_[static_cast<size_t>(parameter)] : nullptr;
    if (p == nullptr) {
        warnOnce(c.parameter, "is used by a transition but does not exist");
        return false;
    }
    // Greater and Less compare an int as a float, while Equals and NotEqual read intValue, which
    // setInteger() writes. If and IfNot read boolValue, shared by bools and triggers.
    const float number = p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue) : p->floatValue;
    switch (c.mode) {
        case AnimatorConditionMode::If: return p->boolValue;
        case AnimatorConditionMode::IfNot: return !p->boolValue;
        case AnimatorConditionMode::Greater: return number > c.threshold;
        case AnimatorConditionMode::Less: return number < c.threshold;
        case AnimatorConditionMode::Equals: return p->intValue == static_cast<int32_t>(c.threshold);
        case AnimatorConditionMode::NotEqual: return p->intValue != static_cast<int32_t>(c.threshold);
    }
    return false;
}

// Stops at the first condition that fails. A transition without conditions passes, so it is taken
// as soon as its exit time allows, or at once if it has none.
bool Animator::conditionsHold(const AnimatorTransition& t, size_t index) const {
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        if (!conditionHolds(t.conditions[k], conditionParameter(t, index, k))) {
            return false;
        }
    }
    return true;
}

bool Animator::tryTransition(const AnimatorTransition& t, size_t index, bool anyState) {
    const std::string& here = currentState();
    if (anyState ? !t.from.empty() : t.from != here) {
        return false;  // changed through a kept reference since the machine was resolved
    }
    // Without this, an "any state" transition whose bool stays true would restart its own target
    // each frame.
    if (anyState && t.to == here && !t.canTransitionToSelf) {
        return false;
    }
    const int resolvedTarget = resolved().target[index];
    // The stored index counts only while that state still bears the target's name; otherwise the
    // name is searched for again.
    const int target = resolvedTarget >= 0 && states_[static_cast<size_t>(resolvedTarget)].name == t.to
                           ? resolvedTarget
                           : stateIndex(t.to);
    if (target < 0 || !exitTimeReached(t) || !conditionsHold(t, index)) {
        return false;
    }
    // The transition uses up the triggers it fired on; a trigger no transition reads stays set.
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        // Reached only when the whole transition is certain to be taken, so a trigger is not lost
        // to one that fails on its exit time or on another condition.
        if (const int p = conditionParameter(t, index, k);
            p >= 0 && parameters_[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger) {
            parameters_[static_cast<size_t>(p)].boolValue = false;
        }
    }
    // Must read current_ before enter() replaces it. A blend still running is dropped, and the new
    // one starts from the state being left now.
    previous_ = t.duration > 0.0f ? current_ : -1;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = t.duration;
    enter(target, 0.0);
    return true;
}

// Takes at most one transition per call, so a chain from A through B to C needs at least two
// frames even when all its conditions hold.
bool Animator::takeTransition() {
    // "Any state" transitions go ahead of the current state's own, each in the order they were added.
    const Resolved& r = resolved();
    for (const int i : r.fromAnyState) {
        if (tryTransition(transitions_[static_cast<size_t>(i)], static_cast<size_t>(i), true)) {
            return true;
        }
    }
    if (current_ < 0) {
        return false;
    }
    const int here = r.sameNameAs[static_cast<size_t>(current_)];
    for (const int i : r.fromState[static_cast<size_t>(here)]) {
        if (tryTransition(transitions_[static_cast<size_t>(i)], static_cast<size_t>(i), false)) {
            return true;
        }
    }
    return false;
}

void Animator::advance(float deltaTime) {
    if (!states_.empty()) {
        if (current_ < 0) {
            // A default name that matches no state gives -1, which becomes 0, the first state.
            const int first = defaultState.empty() ? 0 : std::max(0, stateIndex(defaultState));
            enter(first, 0.0);
        }
        const float machineDelta = deltaTime * speed;
        // The state's own speed scales its time but not the blend below. With animator speed 2,
        // state speed 0.5 and a step of 0.1, the state moves 0.1 seconds and the blend 0.2.
        const bool moved =
            !advanceStateTime(static_cast<double>(machineDelta) * states_[static_cast<size_t>(current_)].speed);
        // Comes before takeTransition(), so that a transition taken in this frame is still at
        // progress 0 when the frame is drawn.
        if (previous_ >= 0) {
            transitionElapsed_ += machineDelta;
            if (transitionElapsed_ >= transitionDuration_) {
                previous_ = -1;
            }
        }
        // After an event has moved the machine, the state it chose gets this frame and is not left
        // again at once.
        if (!moved) {
            takeTransition();
        }
    }
    // Runs even for an animator without states, so IK code works on its own.
    runIKPass();
}

// --- inverse kinematics ---

void Animator::setBoneLocalRotation(HumanBone bone, const Quat& rotation) {
    BoneOverride& b = bones_[static_cast<size_t>(bone)];
    b.rotation = rotation;
    b.set = true;
}

bool Animator::boneLocalRotation(HumanBone bone, Quat& out) const {
    const BoneOverride& b = bones_[static_cast<size_t>(bone)];
    // `out` is left untouched when no rotation was set, so callers can pass in the animated
    // rotation.
    if (b.set) {
        out = b.rotation;
    }
    return b.set;
}

void Animator::runIKPass() {
    if (!ikPass) {
        return;
    }
    for (IKGoalState& g : goals_) {
        // Only the weights are cleared. Position and rotation keep their last values, so IK code
        // that raises a weight without setting them gets the earlier goal.
        g.positionWeight = 0.0f;
        g.rotationWeight = 0.0f;
    }
    for (BoneOverride& b : bones_) {
        b.set = false;
    }
    // Index loop: the game's IK code may add components to the object. Only classes with IK code are asked.
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Asked when the component's turn comes, as IK code that ran just before may have disabled
        // or destroyed it.
        if (c->type().animatorIK && c->alive() && c->isActiveAndEnabled()) {
            c->onAnimatorIK(0);
        }
    }
}

void Animator::onEnable() {
    // Without a system the animator joins no list, and no system calls its advance().
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->add(*this);
    }
}

void Animator::onDisable() {
    // May run from an event inside this animator's own advance(); the system then only nulls the
    // slot.
    if (AnimationSystem* system = AnimationSystem::of(world())) {
        system->remove(*this);
    }
}

}  // namespace engine
