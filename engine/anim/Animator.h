#pragma once
// The animation controller of a character: named parameters the game sets (bool, int, float, trigger), a small
// state machine over them whose states each play a clip, and the inverse-kinematics pass in which the game places
// the hands and turns the chest and head for the renderer.
//
// Each frame the animation system advances the current state's time (calling its clip's events), then takes
// the first transition whose conditions hold — "any state" transitions before those of the current state — and
// then runs the IK pass: Component::onAnimatorIK(0) on every enabled component of the object. Goal weights and
// bone rotations are cleared just before the pass, so what the renderer reads is what was set in this frame's.
//
// A state's normalised time is its time over its clip's length without wrapping: its whole part counts the
// loops played (a clip that does not loop holds its last pose past 1).
//
// The machine finds its states, clips and parameters by name once after each change made through its calls
// (adding or clearing states, transitions, clips or parameters), not every frame; the references addState and
// addTransition return are for setting the new entry up, as the chained calls do.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int32_t intValue = 0;
    bool boolValue = false;      // a bool's value, or whether a trigger is set
    float dampVelocity = 0.0f;   // of a damped float, carried from one damped set to the next
};

enum class AnimatorConditionMode : uint8_t {
    If,        // bool is true, or trigger is set
    IfNot,     // bool is false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;       // normalised time of the state left; for a looping state, each loop's fraction
    float duration = 0.0f;       // seconds the renderer blends the two poses over
    bool canTransitionToSelf = false;  // an "any state" transition may restart the state it leads to

    AnimatorTransition& when(std::string parameter);     // bool true / trigger set
    AnimatorTransition& whenNot(std::string parameter);  // bool false
    AnimatorTransition& whenGreater(std::string parameter, float threshold);
    AnimatorTransition& whenLess(std::string parameter, float threshold);
    AnimatorTransition& whenEquals(std::string parameter, int32_t value);
    AnimatorTransition& whenNotEqual(std::string parameter, int32_t value);
    AnimatorTransition& exitAt(float normalizedTime);
    AnimatorTransition& blend(float seconds);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip added to the animator; none: a one-second still
    float speed = 1.0f;
};

enum class AvatarIKGoal : uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
constexpr int kAvatarIKGoalCount = 4;

enum class HumanBone : uint8_t { Hips, Spine, Chest, Neck, Head, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm };
constexpr int kHumanBoneCount = 9;

struct IKGoalState {
    Vec3 position{0.0f};
    Quat rotation = math::identity();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

class Animator final : public Component {
public:
    float speed = 1.0f;  // rate of the state machine's time
    bool unscaledTime = false;
    bool ikPass = true;
    std::string defaultState;  // none: the first state

    // --- parameters ---
    /// Setting a name that does not exist yet creates the parameter with that type. Setting or reading a
    /// parameter as another type than its own does nothing and reads the default (logged once per name);
    /// so does reading an unknown name.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int32_t value);
    int32_t getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    /// Moves the float toward `target` as a critically damped spring reaching it in about `dampTime` seconds,
    /// one step of `deltaTime` seconds. With c = value - target, v the spring's velocity and w = 2 / dampTime:
    ///   value' = target + (c + (v + w c) dt) e^(-w dt),   v' = (v - w (v + w c) dt) e^(-w dt).
    /// A step that would carry it past the target stops on it. dampTime <= 0 sets the target at once.
    void setFloat(std::string_view name, float target, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Declares a parameter ahead of use (scene set-up), so that reading it before any set does not log.
    void addParameter(std::string_view name, AnimatorParameterType type);
    /// The parameter by name; null when there is none (no log: for code that checks what a controller has).
    const AnimatorParameter* parameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    // --- the state machine ---
    AnimatorState& addState(std::string name, std::string clip = {}, float stateSpeed = 1.0f);
    /// A transition between two states; an empty `from` makes it an "any state" transition.
    AnimatorTransition& addTransition(std::string from, std::string to);
    AnimatorTransition& addAnyStateTransition(std::string to) { return addTransition({}, std::move(to)); }
    void clearTransitions() {
        transitions_.clear();
        shapeChanged();
    }
    /// The clips the states play: their lengths, loop flags and events.
    void addClip(AnimationClip clip);
    const std::vector<AnimatorState>& states() const { return states_; }
    /// Replaces the states by names and their clips (scene files give the two lists; a missing clip is none).
    void setStates(const std::vector<std::string>& names, const std::vector<std::string>& clips);
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

    /// Jumps to a state, at `normalizedTime` of its clip. False when there is no such state.
    bool play(std::string_view state, float normalizedTime = 0.0f);
    /// The current state's name; empty before the first frame or when there are no states.
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    float normalizedTime() const;
    float stateTime() const { return static_cast<float>(stateTime_); }
    float currentClipLength() const;
    /// The state left by the last transition while its blend lasts; empty otherwise.
    const std::string& previousState() const;
    bool isInTransition() const { return previous_ >= 0; }
    /// 0 at the transition, 1 once its blend is done.
    float transitionProgress() const;
    /// The blend time of the transition in progress (0 when none).
    float transitionDuration() const { return isInTransition() ? transitionDuration_ : 0.0f; }

    // --- inverse kinematics (set inside onAnimatorIK, read by the renderer) ---
    void setIKPosition(AvatarIKGoal goal, const Vec3& position) { goalRef(goal).position = position; }
    void setIKRotation(AvatarIKGoal goal, const Quat& rotation) { goalRef(goal).rotation = rotation; }
    void setIKPositionWeight(AvatarIKGoal goal, float weight) { goalRef(goal).positionWeight = math::clamp01(weight); }
    void setIKRotationWeight(AvatarIKGoal goal, float weight) { goalRef(goal).rotationWeight = math::clamp01(weight); }
    Vec3 getIKPosition(AvatarIKGoal goal) const { return goalOf(goal).position; }
    Quat getIKRotation(AvatarIKGoal goal) const { return goalOf(goal).rotation; }
    float getIKPositionWeight(AvatarIKGoal goal) const { return goalOf(goal).positionWeight; }
    float getIKRotationWeight(AvatarIKGoal goal) const { return goalOf(goal).rotationWeight; }
    const IKGoalState& ikGoal(AvatarIKGoal goal) const { return goalOf(goal); }
    /// A bone's rotation relative to its parent, replacing the animated one for this frame.
    void setBoneLocalRotation(HumanBone bone, const Quat& rotation);
    /// Whether the bone's rotation was set in this frame's IK pass, and to what.
    bool boneLocalRotation(HumanBone bone, Quat& out) const;

    /// One frame of `deltaTime` seconds: state time and events, transitions, then the IK pass. The animation
    /// system calls it in its stage.
    void advance(float deltaTime);

    void onEnable() override;
    void onDisable() override;

private:
    struct BoneOverride {
        Quat rotation = math::identity();
        bool set = false;
    };
    // The machine's names as positions, so that a frame compares numbers: a trigger-driven figure has a
    // transition from every state on every trigger.
    struct Resolved {
        bool valid = false;
        std::vector<int> clipOfState;             // into clips_; -1: none
        std::vector<int> sameNameAs;              // per state: the first state with its name
        std::vector<int> fromAnyState;            // transitions from any state, in order
        std::vector<std::vector<int>> fromState;  // per state (its first index): its own transitions, in order
        std::vector<int> target;                  // per transition: the state it leads to; -1: none by that name
        std::vector<int> firstCondition;          // per transition: where its conditions start in parameterOf
        std::vector<int> parameterOf;             // per condition: the parameter; -1: none by that name
    };

    AnimatorParameter* find(std::string_view name);
    const AnimatorParameter* find(std::string_view name, AnimatorParameterType type) const;
    AnimatorParameter* findForSet(std::string_view name, AnimatorParameterType type);
    bool firstWarning(std::string_view name) const;
    void warnOnce(std::string_view name, std::string_view problem) const;
    void warnWrongType(std::string_view name, AnimatorParameterType have, AnimatorParameterType wanted) const;
    int stateIndex(std::string_view name) const;
    const AnimationClip* clipOf(int state) const;
    void enter(int state, double time);
    bool advanceStateTime(double deltaTime);  // false when an event moved the machine elsewhere
    bool exitTimeReached(const AnimatorTransition& t) const;
    bool conditionHolds(const AnimatorCondition& c, int parameter) const;
    bool conditionsHold(const AnimatorTransition& t, size_t index) const;
    /// The parameter a condition reads: the resolved one while it still bears the name, else found by name.
    int conditionParameter(const AnimatorTransition& t, size_t transition, size_t condition) const;
    bool tryTransition(const AnimatorTransition& t, size_t index, bool anyState);
    bool takeTransition();
    const Resolved& resolved() const;
    void shapeChanged() { resolved_.valid = false; }
    void runIKPass();
    IKGoalState& goalRef(AvatarIKGoal goal) { return goals_[static_cast<size_t>(goal)]; }
    const IKGoalState& goalOf(AvatarIKGoal goal) const { return goals_[static_cast<size_t>(goal)]; }

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimationClip> clips_;
    int current_ = -1;
    int previous_ = -1;
    double stateTime_ = 0.0;
    double previousStateTime_ = 0.0;  // the state's time before this frame's step, for exit times
    bool stateFresh_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    uint32_t generation_ = 0;  // bumped whenever the state changes, so event passes notice
    std::array<IKGoalState, kAvatarIKGoalCount> goals_{};
    std::array<BoneOverride, kHumanBoneCount> bones_{};
    mutable std::vector<std::string> warned_;
    mutable Resolved resolved_;
};

}  // namespace engine
