/*
 * Checks the animator's state machine by building small machines in code, setting parameters and
 * stepping the world in frames of 1/8 s. Parameters drive transitions, transitions change the
 * current state, and the state's clip supplies its length and events; the tests follow that path
 * and then the IK pass and the reflected interface. Expected times are sums of whole frames, so
 * many can be compared as exact binary fractions. Parameterised suites hold the cases that differ
 * only in their numbers or conditions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::AnimWorld;
using animtest::EventRecorder;

namespace {

// The fixture clears the captured log before each test, so the count covers the current test
// alone. Tests use it to prove that a message is logged once rather than on every call.
int linesMentioning(std::string_view text) {
    const auto lines = Log::captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// A missing parameter fails the test but still yields a valid default object, so the caller's next
// access does not dereference null.
const AnimatorParameter& param(const Animator& a, std::string_view name) {
    const AnimatorParameter* p = a.parameter(name);
    EXPECT_NE(p, nullptr) << name;
    static const AnimatorParameter none;
    return p != nullptr ? *p : none;
}

}  // namespace

// --- damped floats ---

struct DampCase {
    // In seconds; 0 turns damping off and the value jumps to its target.
    float dampTime;
    int steps;
    float expected;
};

// From rest at 0 toward 1, a critically damped spring with w = 2 / dampTime is at 1 - (1 + w t) e^(-w t) after t
// seconds; the game steps it by 0.2 s at a time.
class DampedFloat : public AnimWorld, public ::testing::WithParamInterface<DampCase> {};

TEST_P(DampedFloat, FollowsTheCriticallyDampedSpring) {
    const DampCase c = GetParam();
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    // The undamped call creates the parameter at 0 with no speed, so the spring starts from rest.
    a.setFloat("speed", 0.0f);
    for (int i = 0; i < c.steps; ++i) {
        // The spring's speed must carry over from call to call. If each step began at rest, two
        // steps at 0.5 s would give 0.191208 + 0.808792 × 0.191208, about 0.3459, instead of
        // 0.475069.
        a.setFloat("speed", 1.0f, c.dampTime, 0.2f);
    }
    EXPECT_NEAR(a.getFloat("speed"), c.expected, 2e-6f);
}

INSTANTIATE_TEST_SUITE_P(HandComputed, DampedFloat,
                         ::testing::Values(DampCase{0.5f, 1, 0.191208f},    // w t = 0.8: 1 - 1.8 e^-0.8
                                           DampCase{0.5f, 2, 0.475069f},    // w t = 1.6: 1 - 2.6 e^-1.6
                                           DampCase{0.5f, 5, 0.908422f},    // w t = 4:   1 - 5 e^-4
                                           DampCase{0.2f, 1, 0.593994f},    // w t = 2:   1 - 3 e^-2
                                           DampCase{2.0f, 1, 0.0175231f},   // w t = 0.2: 1 - 1.2 e^-0.2
                                           DampCase{0.0f, 1, 1.0f}));       // no damping: at once

TEST_F(AnimWorld, DampedFloatStopsOnATargetItWouldOvershoot) {
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    a.setFloat("speed", 0.0f);
    a.setFloat("speed", 1.0f, 0.5f, 0.2f);
    // The spring's speed after t seconds is w² t e^(-w t), here 16 × 0.4 × e^-1.6 = 1.292138.
    a.setFloat("speed", 1.0f, 0.5f, 0.2f);  // 0.475069, still rising at 1.292138 a second
    // Toward 0.5 the spring would carry it on to 0.5 + (-0.024931 + 0.238483) e^-0.8 = 0.595955.
    a.setFloat("speed", 0.5f, 0.5f, 0.2f);
    // The 0.238483 above is (1.292138 - 4 × 0.024931) × 0.2, the part that the remaining speed
    // adds. As 0.595955 would lie past the target, the value is held at 0.5.
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0.5f);
    // A second step toward the same target shows that the speed was dropped as well; otherwise the
    // value would drift off again.
    a.setFloat("speed", 0.5f, 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 0.5f);
}

// --- parameters ---

TEST_F(AnimWorld, ParametersKeepTheirTypeAndUnknownNamesLogOnce) {
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    // Setting a name that does not exist yet creates the parameter with the type of the setter.
    a.setBool("aim", true);
    a.setInteger("weapon", 3);
    EXPECT_TRUE(a.getBool("aim"));
    EXPECT_EQ(a.getInteger("weapon"), 3);

    // Reading an unknown name gives false and does not create it. The second read must add no log
    // line, since game code may ask every frame.
    EXPECT_FALSE(a.getBool("crouhc"));
    EXPECT_FALSE(a.getBool("crouhc"));
    EXPECT_EQ(linesMentioning("\"crouhc\""), 1);

    a.setFloat("aim", 2.0f);  // a bool set as a float is left alone
    EXPECT_TRUE(a.getBool("aim"));
    // Reading with the wrong type gives 0. The refused write and this read together log one line.
    EXPECT_EQ(a.getFloat("aim"), 0.0f);
    EXPECT_EQ(linesMentioning("\"aim\" is a bool, not a float"), 1);
}

// --- transitions ---

struct ConditionCase {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything.
    void (*condition)(AnimatorTransition&);
    void (*set)(Animator&);
    bool moves;
};

class Transitions : public AnimWorld, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Transitions, MoveWhenTheirConditionHolds) {
    const ConditionCase& c = GetParam();
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    // The machine starts in the first state added, so the order of these two lines matters.
    a.addState("Idle");
    a.addState("Next");
    // addTransition returns a reference to the stored transition, so the conditions land on the
    // one the machine uses.
    c.condition(a.addTransition("Idle", "Next"));
    c.set(a);
    frames(1);
    EXPECT_EQ(a.currentState(), c.moves ? "Next" : "Idle") << c.name;
}

// Both comparisons are strict: a value equal to the threshold is neither above nor below it.
// Conditions on one transition must hold together, so "armed" alone does not move while speed is
// 0.2 and the limit 0.5. A condition on a parameter that does not exist is simply not met.
INSTANTIATE_TEST_SUITE_P(
    Conditions, Transitions,
    ::testing::Values(
        ConditionCase{"float above", [](AnimatorTransition& tr) { tr.whenGreater("speed", 0.1f); },
                      [](Animator& a) { a.setFloat("speed", 0.2f); }, true},
        ConditionCase{"float at the threshold is not above", [](AnimatorTransition& tr) { tr.whenGreater("speed", 0.1f); },
                      [](Animator& a) { a.setFloat("speed", 0.1f); }, false},
        ConditionCase{"float below", [](AnimatorTransition& tr) { tr.whenLess("speed", 0.1f); },
                      [](Animator& a) { a.setFloat("speed", 0.05f); }, true},
        ConditionCase{"float at the threshold is not below", [](AnimatorTransition& tr) { tr.whenLess("speed", 0.1f); },
                      [](Animator& a) { a.setFloat("speed", 0.1f); }, false},
        ConditionCase{"int above", [](AnimatorTransition& tr) { tr.whenGreater("ammo", 0.0f); },
                      [](Animator& a) { a.setInteger("ammo", 1); }, true},
        ConditionCase{"bool true", [](AnimatorTransition& tr) { tr.when("armed"); },
                      [](Animator& a) { a.setBool("armed", true); }, true},
        ConditionCase{"bool false", [](AnimatorTransition& tr) { tr.when("armed"); },
                      [](Animator& a) { a.setBool("armed", false); }, false},
        ConditionCase{"bool not", [](AnimatorTransition& tr) { tr.whenNot("armed"); },
                      [](Animator& a) { a.setBool("armed", false); }, true},
        ConditionCase{"int equal", [](AnimatorTransition& tr) { tr.whenEquals("weapon", 2); },
                      [](Animator& a) { a.setInteger("weapon", 2); }, true},
        ConditionCase{"int other", [](AnimatorTransition& tr) { tr.whenEquals("weapon", 2); },
                      [](Animator& a) { a.setInteger("weapon", 3); }, false},
        ConditionCase{"int not equal", [](AnimatorTransition& tr) { tr.whenNotEqual("weapon", 2); },
                      [](Animator& a) { a.setInteger("weapon", 3); }, true},
        ConditionCase{"trigger set", [](AnimatorTransition& tr) { tr.when("fire"); },
                      [](Animator& a) { a.setTrigger("fire"); }, true},
        ConditionCase{"trigger reset", [](AnimatorTransition& tr) { tr.when("fire"); },
                      [](Animator& a) { a.setTrigger("fire"); a.resetTrigger("fire"); }, false},
        ConditionCase{"all conditions must hold",
                      [](AnimatorTransition& tr) { tr.when("armed").whenGreater("speed", 0.5f); },
                      [](Animator& a) { a.setBool("armed", true); a.setFloat("speed", 0.2f); }, false},
        ConditionCase{"missing parameter", [](AnimatorTransition& tr) { tr.when("ghost"); }, [](Animator&) {}, false}),
    [](const auto& testInfo) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique within the suite. A new case name may therefore contain spaces but no other
        // punctuation.
        std::string n = testInfo.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(AnimWorld, ATriggerIsConsumedByTheTransitionItFires) {
    Animator& a = *world.createObject("Arms").addComponent<Animator>();
    a.addClip({"fire", 0.5f, false, {}});
    a.addState("Idle");
    a.addState("Fire", "fire");
    a.addTransition("Idle", "Fire").when("shoot");
    // No condition besides the exit time, so the state leaves by itself when its clip has played
    // once.
    a.addTransition("Fire", "Idle").exitAt(1.0f);

    a.setTrigger("shoot");
    frames(1);
    EXPECT_EQ(a.currentState(), "Fire");
    // A trigger is stored in the bool value, so false here means the transition has used it up.
    EXPECT_FALSE(param(a, "shoot").boolValue);

    frames(4);  // the half-second clip ends; one shot fires once
    EXPECT_EQ(a.currentState(), "Idle");
    // If the trigger had survived, the idle state would fire again within these frames.
    frames(4);
    EXPECT_EQ(a.currentState(), "Idle");

    // Set while nothing reads it, the trigger waits for a state that does.
    a.setTrigger("shoot");
    // play enters the state directly without going through a transition, so the trigger stays set;
    // the transition out of this state does not read it.
    a.play("Fire");
    frames(1);
    EXPECT_TRUE(param(a, "shoot").boolValue);
    // With the frame above this makes 4 × 0.125 = 0.5 s, the whole clip.
    frames(3);
    EXPECT_EQ(a.currentState(), "Idle");
    // The return to Idle used up the previous frame; the waiting trigger is read one frame later.
    frames(1);
    EXPECT_EQ(a.currentState(), "Fire");
    EXPECT_FALSE(param(a, "shoot").boolValue);
}

struct ExitCase {
    bool loop;
    int framesBefore;  // frames (1/8 s) that must not move yet, after "go" is set at normalised time 1
};

class ExitTime : public AnimWorld, public ::testing::WithParamInterface<ExitCase> {};

// A one-second clip with an exit at 0.75 and "go" set when the state is at normalised time 1: a clip that does
// not loop is past the exit and leaves on the next frame; a looping one waits for 1.75.
TEST_P(ExitTime, WaitsForTheExitFraction) {
    const ExitCase c = GetParam();
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    a.addClip({"idle", 1.0f, c.loop, {}});
    a.addState("Idle", "idle");
    a.addState("Next");
    // The exit time and the condition must both hold before the state can leave.
    a.addTransition("Idle", "Next").exitAt(0.75f).when("go");
    // Eight frames are exactly one second, which takes the clip past its exit at 0.75 while "go"
    // does not exist yet.
    frames(8);
    ASSERT_FLOAT_EQ(a.normalizedTime(), 1.0f);
    a.setBool("go", true);
    frames(c.framesBefore);
    EXPECT_EQ(a.currentState(), "Idle");
    frames(1);
    EXPECT_EQ(a.currentState(), "Next");
}

// The looping clip stands at 1.0 when "go" is set. Five frames bring it to 1.625, still short of
// 1.75, and the sixth reaches the exit.
INSTANTIATE_TEST_SUITE_P(LoopOrNot, ExitTime, ::testing::Values(ExitCase{false, 0}, ExitCase{true, 5}));

// The machine finds its states, transitions, clips and parameters by name once and keeps the result: every change
// made after it ran must still reach the next frame.
struct LaterChangeCase {
    const char* name;
    void (*change)(Animator&);
    const char* expected;  // the state one frame after the change
};

class ChangesAfterTheMachineRan : public AnimWorld, public ::testing::WithParamInterface<LaterChangeCase> {};

TEST_P(ChangesAfterTheMachineRan, ReachTheNextFrame) {
    const LaterChangeCase& c = GetParam();
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    a.addState("Idle");
    a.addState("Walk");
    a.addTransition("Idle", "Walk").when("armed");  // "armed" does not exist yet
    a.addTransition("Idle", "Hide").when("hidden");  // nor does "Hide"
    // This condition already holds, so the missing state "Hide" is all that keeps the machine in
    // Idle.
    a.setBool("hidden", true);
    // These frames make the machine look up its names while some are still missing, so the change
    // has to replace a result it has already kept.
    frames(2);
    ASSERT_EQ(a.currentState(), "Idle");
    c.change(a);
    frames(1);
    EXPECT_EQ(a.currentState(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangesAfterTheMachineRan,
    ::testing::Values(
        LaterChangeCase{"a parameter created later", [](Animator& a) { a.setBool("armed", true); }, "Walk"},
        LaterChangeCase{"a transition added later", [](Animator& a) { a.addTransition("Idle", "Walk").when("hidden"); },
                        "Walk"},
        LaterChangeCase{"transitions cleared",
                        [](Animator& a) {
                            // Afterwards both parameters are true and "Hide" exists, so a
                            // transition that outlived the clearing would show as a move out of
                            // Idle.
                            a.clearTransitions();
                            a.setBool("armed", true);
                            a.addState("Hide");
                        },
                        "Idle"},
        LaterChangeCase{"transitions replaced",
                        [](Animator& a) {
                            // The replacement reuses "hidden", which has been true since before
                            // the change, so no parameter is touched here.
                            a.clearTransitions();
                            a.addAnyStateTransition("Walk").when("hidden");
                        },
                        "Walk"},
        LaterChangeCase{"states replaced under the same transitions",
                        [](Animator& a) {
                            a.setStates({"Walk", "Idle"}, {});
                            a.setBool("armed", true);  // the machine starts again in "Walk", first of the list
                            // The older transition from Idle to Walk also holds once Idle is
                            // reached; the expected state shows that a frame takes just one of
                            // them.
                            a.addTransition("Walk", "Idle").when("armed");
                        },
                        "Idle"},
        LaterChangeCase{"a state added later that a transition named", [](Animator& a) { a.addState("Hide"); },
                        "Hide"}),
    [](const auto& testInfo) {
        // Case names here follow the same rule: unique, with spaces as the only characters
        // replaced.
        std::string n = testInfo.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// A clip added after the state began to play gives the state its length from then on.
TEST_F(AnimWorld, AClipAddedLaterGivesItsStateItsLength) {
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    a.addState("Fire", "fire");
    // The state has now run for 0.25 s without a known clip.
    frames(2);
    EXPECT_FLOAT_EQ(a.currentClipLength(), 1.0f);  // a one-second still until the clip is known
    a.addClip({"fire", 0.5f, false, {}});
    EXPECT_FLOAT_EQ(a.currentClipLength(), 0.5f);
    // The elapsed time is kept and only the length changes: 0.25 / 0.5 = 0.5, where it was 0.25 /
    // 1 before.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST_F(AnimWorld, AnyStateTransitionsWinAndDoNotRestartTheirOwnState) {
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    a.addState("Idle");
    a.addState("Walk");
    a.addState("Dead");
    a.addTransition("Idle", "Walk").whenGreater("speed", 0.1f);
    a.addAnyStateTransition("Dead").when("dead");
    // Both transitions out of Idle hold in the same frame, so the result depends on which is tried
    // first.
    a.setFloat("speed", 1.0f);
    a.setBool("dead", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "Dead");
    // "dead" stays true all this time; re-entering Dead would keep setting its time back to 0.
    frames(4);
    EXPECT_EQ(a.currentState(), "Dead");
    EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);  // entered once, then ran on
}

TEST_F(AnimWorld, TransitionBlendIsReadableWhileItLasts) {
    Animator& a = *world.createObject("Soldier").addComponent<Animator>();
    a.addState("Idle");
    a.addState("Walk");
    a.addTransition("Idle", "Walk").when("go").blend(0.25f);
    a.setBool("go", true);
    // The frame that takes the transition adds no time to the new state, so the blend begins at
    // exactly 0.
    frames(1);
    EXPECT_EQ(a.previousState(), "Idle");
    EXPECT_FLOAT_EQ(a.transitionProgress(), 0.0f);
    frames(1);
    // One frame of 0.125 s out of 0.25 s.
    EXPECT_FLOAT_EQ(a.transitionProgress(), 0.5f);
    frames(1);
    EXPECT_FALSE(a.isInTransition());
    // A finished blend reads 1, not 0, so a reader that mixes by this value stays fully on the new
    // state.
    EXPECT_FLOAT_EQ(a.transitionProgress(), 1.0f);
}

TEST_F(AnimWorld, StateClipEventsFireAtStartAndEachLoop) {
    GameObject& soldier = world.createObject("Soldier");
    auto& recorder = *soldier.addComponent<EventRecorder>();
    Animator& a = *soldier.addComponent<Animator>();
    AnimationClip walk{"walk", 1.0f, true, {}};
    // The event at 0 is added last, yet must be called first.
    walk.addEvent(0.5f, "mark", "right").addEvent(0.0f, "mark", "left");
    a.addClip(walk);
    a.addState("Walk", "walk");
    frames(16);  // two loops, ending exactly on the third left foot
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"left", "right", "left", "right", "left"}));
    // The animator's normalised time keeps counting whole loops, unlike the clip player's, which
    // wraps back to 0.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 2.0f);
}

TEST_F(AnimWorld, SpeedAndTimeScaleRunTheMachine) {
    GameObject& soldier = world.createObject("Soldier");
    Animator& a = *soldier.addComponent<Animator>();
    a.addClip({"walk", 2.0f, true, {}});
    a.addState("Walk", "walk", 2.0f);  // state speed
    a.speed = 0.5f;                    // animator speed
    // The two speeds multiply: 4 × 0.125 × 2 × 0.5 = 0.5 s.
    frames(4);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);
    // 0.5 s of the two-second clip.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    world.time().timeScale = 0.0f;
    frames(4);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);
    a.unscaledTime = true;
    frames(4);
    // Unscaled frames still obey both speeds, so they add another 0.5 s to the time held during
    // the pause.
    EXPECT_FLOAT_EQ(a.stateTime(), 1.0f);
}

// --- the frame stage and the IK pass ---

namespace {

// Sets a trigger in update and looks at the state in lateUpdate: the animation stage lies between the two.
class Driver : public Component {
public:
    std::string seenInLateUpdate;
    void update() override { gameObject().getComponent<Animator>()->setTrigger("go"); }
    void lateUpdate() override { seenInLateUpdate = gameObject().getComponent<Animator>()->currentState(); }
};

// Needs an Animator on the same object. It sets its goals again in every pass, because they last
// for one frame only, and counts the passes so that a test can tell when none ran.
class HandPlacer : public Component {
public:
    int passes = 0;
    // Starts at -1 so that a pass on layer 0 can be told from no pass at all.
    int lastLayer = -1;
    void onAnimatorIK(int layer) override {
        ++passes;
        lastLayer = layer;
        Animator& a = *gameObject().getComponent<Animator>();
        a.setIKPosition(AvatarIKGoal::RightHand, {0.2f, 1.4f, 0.5f});
        a.setIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        a.setIKRotation(AvatarIKGoal::LeftHand, math::fromEuler(0.0f, 90.0f, 0.0f));
        a.setIKRotationWeight(AvatarIKGoal::LeftHand, 1.5f);  // clamped
        a.setBoneLocalRotation(HumanBone::Chest, math::fromEuler(10.0f, 0.0f, 0.0f));
    }
};

}  // namespace

TEST_F(AnimWorld, ParametersSetInUpdateShowInLateUpdateOfTheSameFrame) {
    GameObject& soldier = world.createObject("Soldier");
    Animator& a = *soldier.addComponent<Animator>();
    a.addState("Idle");
    a.addState("Go");
    a.addTransition("Idle", "Go").when("go");
    auto& driver = *soldier.addComponent<Driver>();
    frames(1);
    EXPECT_EQ(driver.seenInLateUpdate, "Go");
}

TEST_F(AnimWorld, IKGoalsSetInTheIKPassReadBack) {
    GameObject& arms = world.createObject("Arms");
    Animator& a = *arms.addComponent<Animator>();
    auto& placer = *arms.addComponent<HandPlacer>();
    // Two frames must give two passes, one for each frame.
    frames(2);
    EXPECT_EQ(placer.passes, 2);
    EXPECT_EQ(placer.lastLayer, 0);
    EXPECT_EQ(a.getIKPosition(AvatarIKGoal::RightHand), Vec3(0.2f, 1.4f, 0.5f));
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    // The weight of 1.5 was limited to 1.
    EXPECT_EQ(a.getIKRotationWeight(AvatarIKGoal::LeftHand), 1.0f);
    // Rotations are compared by the angle between them, which leaves room for rounding.
    EXPECT_LT(math::angleBetween(a.getIKRotation(AvatarIKGoal::LeftHand), math::fromEuler(0.0f, 90.0f, 0.0f)), 0.01f);
    // A goal that nothing has set reads weight 0, so it has no pull on the limb.
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
    Quat chest;
    ASSERT_TRUE(a.boneLocalRotation(HumanBone::Chest, chest));
    EXPECT_LT(math::angleBetween(chest, math::fromEuler(10.0f, 0.0f, 0.0f)), 0.01f);
    // The return value tells whether the bone was turned in this frame's pass.
    EXPECT_FALSE(a.boneLocalRotation(HumanBone::Head, chest));

    // What the renderer reads is this frame's: once nothing places the hands, their weights fall to 0.
    placer.setEnabled(false);
    frames(1);
    // A disabled component receives no IK call.
    EXPECT_EQ(placer.passes, 2);
    EXPECT_EQ(a.getIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FALSE(a.boneLocalRotation(HumanBone::Chest, chest));

    // The component is on again, so the switched-off pass is the sole reason the count stays at 2.
    placer.setEnabled(true);
    a.ikPass = false;
    frames(1);
    EXPECT_EQ(placer.passes, 2);
}

TEST_F(AnimWorld, DisabledAnimatorStandsStill) {
    GameObject& soldier = world.createObject("Soldier");
    Animator& a = *soldier.addComponent<Animator>();
    a.addState("Idle");
    frames(2);
    a.setEnabled(false);
    frames(2);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);
    // Deactivated before the animator is enabled again, so being enabled is not enough to run: the
    // object must be active too.
    soldier.setActive(false);
    a.setEnabled(true);
    frames(2);
    EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);
    soldier.setActive(true);
    frames(2);
    // The state goes on from 0.25 s instead of starting over when the object becomes active.
    EXPECT_FLOAT_EQ(a.stateTime(), 0.5f);
}

TEST_F(AnimWorld, StatesAndCallsComeThroughReflection) {
    GameObject& soldier = world.createObject("Soldier");
    Animator& a = *soldier.addComponent<Animator>();
    const FieldInfo* states = a.type().findField("states");
    const FieldInfo* clips = a.type().findField("stateClips");
    ASSERT_NE(states, nullptr);
    ASSERT_NE(clips, nullptr);
    ASSERT_TRUE(states->set(a, Value(ValueList{Value("Idle"), Value("Walk")})));
    // The two lists pair up by position: the second clip belongs to the second state.
    ASSERT_TRUE(clips->set(a, Value(ValueList{Value("idle"), Value("walk")})));
    ASSERT_EQ(a.states().size(), 2u);
    EXPECT_EQ(a.states()[1].name, "Walk");
    EXPECT_EQ(a.states()[1].clip, "walk");

    // Arguments are name, target, damp time and step. The parameter is created by this call and
    // starts at 0, so the result equals the first damped case, 1 - 1.8 e^-0.8.
    EXPECT_TRUE(a.callOperation("setFloatDamped", {Value("speed"), Value(1.0f), Value(0.5f), Value(0.2f)}));
    EXPECT_NEAR(a.getFloat("speed"), 0.191208f, 2e-6f);
    EXPECT_TRUE(a.callOperation("play", {Value("Walk"), Value(0.0f)}));
    Value state;
    // No frame runs after play, so the new state must be readable at once.
    EXPECT_TRUE(a.callOperation("currentState", {}, &state));
    EXPECT_EQ(state, Value("Walk"));
}
