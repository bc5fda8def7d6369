/*
 * Checks how CharacterPose picks a pose and how that pose reaches the joints of a small figure
 * built in code. The first two groups put an Animator on the root and read back the pose that its
 * state name or, failing that, its parameters select. The later tests leave the Animator out, call
 * setPose by hand and compare joint angles and part transforms. Changes show once frames() has run
 * the world, so a test sets its inputs, steps, then reads. One frame is an eighth of a second, and
 * the gait and blend numbers rest on that.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;
using animtest::AnimWorld;

namespace {

// A soldier of primitives: Body/Hips with the legs under it, and the arms and head on the body.
class Soldier : public AnimWorld {
protected:
    GameObject& root = world.createObject("Soldier");
    Animator* animator = nullptr;
    CharacterPose* pose = nullptr;

    Soldier() {
        GameObject& body = world.createObject("Body", &root);
        GameObject& hips = world.createObject("Hips", &body);
        hips.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        for (const char* leg : {"LeftLeg", "RightLeg"}) {
            GameObject& l = world.createObject(leg, &hips);
            world.createObject(leg == std::string("LeftLeg") ? "LeftKnee" : "RightKnee", &l);
        }
        for (const char* part : {"LeftArm", "RightArm", "Head"}) {
            world.createObject(part, &body);
        }
        world.createObject("RightElbow", root.findPath("Body/RightArm"));
        world.createObject("LeftElbow", root.findPath("Body/LeftArm"));
        // A rest rotation other than the identity on this one arm exposes a pose that overwrites
        // the rest instead of multiplying onto it.
        root.findPath("Body/RightArm")->transform().setLocalRotation(math::fromEuler(0.0f, 0.0f, 5.0f));
    }

    void withAnimator() {
        animator = root.addComponent<Animator>();
        // Added first so that the animator starts in it. The name matches no pose, which leaves
        // the choice to the parameters.
        animator->addState("Locomotion");
        for (const char* s : {"Idle", "walk", "Run", "Crouch", "Aim", "Hit", "Dead"}) {
            animator->addState(s);
        }
    }
    // With the default of zero a single frame reaches the full pose, so exact angles can be
    // compared straight away.
    void withPose(float blendTime = 0.0f) {
        pose = root.addComponent<CharacterPose>();
        pose->blendTime = blendTime;
    }
    Quat localRotation(const char* path) const { return root.findPath(path)->transform().localRotation(); }
};

void expectRotation(const Quat& actual, const Quat& expected) {
    EXPECT_LT(math::angleBetween(actual, expected), 0.01f);
}

struct StateCase {
    const char* state;
    Pose pose;
};

class PoseByState : public Soldier, public ::testing::WithParamInterface<StateCase> {};

}  // namespace

TEST_P(PoseByState, AStateNamedLikeAPoseChoosesIt) {
    withAnimator();
    withPose();
    animator->setBool("dead", true);  // the state's name outranks the parameters
    animator->play(GetParam().state);
    frames(1);
    EXPECT_EQ(pose->pose(), GetParam().pose) << GetParam().state;
}

// "walk" is in lower case on purpose beside "Run": the match must not hang on the capital. Dead
// would also pass through the parameter, so the other six cases prove that the name wins.
INSTANTIATE_TEST_SUITE_P(States, PoseByState,
                         ::testing::Values(StateCase{"Idle", Pose::Stand}, StateCase{"walk", Pose::Walk},
                                           StateCase{"Run", Pose::Run}, StateCase{"Crouch", Pose::Crouch},
                                           StateCase{"Aim", Pose::Aim}, StateCase{"Hit", Pose::Hit},
                                           StateCase{"Dead", Pose::Dead}));

struct ParamCase {
    const char* name;
    float speed;
    bool crouch, aim, hit, dead;
    Pose pose;
};

class PoseByParameters : public Soldier, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(PoseByParameters, OtherwiseTheParametersDo) {
    const ParamCase c = GetParam();
    withAnimator();
    withPose();
    animator->setFloat("speed", c.speed);
    animator->setBool("crouch", c.crouch);
    animator->setBool("aim", c.aim);
    animator->setBool("dead", c.dead);
    // Set in all cases and then taken back where no hit is wanted, so a trigger that was reset
    // must count as not set.
    animator->setTrigger("hit");
    if (!c.hit) {
        animator->resetTrigger("hit");
    }
    frames(1);
    // Had the animator moved to a state named like a pose, the name would decide and the
    // parameters would go untested.
    ASSERT_EQ(animator->currentState(), "Locomotion");
    EXPECT_EQ(pose->pose(), c.pose) << c.name;
}

// The rows climb a ladder in which dead beats hit, hit beats crouch, crouch beats aim, and aim
// beats speed. Speed alone gives Stand at 0.05, Walk from 0.1 and Run at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Parameters, PoseByParameters,
    ::testing::Values(ParamCase{"still", 0.05f, false, false, false, false, Pose::Stand},
                      ParamCase{"walking", 0.1f, false, false, false, false, Pose::Walk},
                      ParamCase{"running", 0.6f, false, false, false, false, Pose::Run},
                      ParamCase{"aiming on the move", 1.0f, false, true, false, false, Pose::Aim},
                      ParamCase{"crouched and aiming", 1.0f, true, true, false, false, Pose::Crouch},
                      ParamCase{"hit while crouched", 0.0f, true, true, true, false, Pose::Hit},
                      ParamCase{"dead", 1.0f, true, true, true, true, Pose::Dead}));

TEST_F(Soldier, PoseTurnsTheChildPartsFromTheirRest) {
    withPose();
    pose->setPose(Pose::Aim);
    frames(1);
    expectRotation(localRotation("Body/RightArm"), math::fromEuler(0.0f, 0.0f, 5.0f) * math::fromEuler(-90.0f, 0.0f, 0.0f));
    expectRotation(localRotation("Body/LeftArm"), math::fromEuler(-80.0f, 0.0f, 20.0f));

    pose->setPose(Pose::Crouch);
    frames(1);
    EXPECT_NEAR(root.findPath("Body/Hips")->transform().localPosition().y, 0.65f, 1e-6f);
    expectRotation(localRotation("Body/Hips/LeftLeg/LeftKnee"), math::fromEuler(110.0f, 0.0f, 0.0f));

    pose->setPose(Pose::Dead);
    frames(1);
    // Measured from the rest height: 1.0 - 0.8 = 0.2. Counting down from the crouched 0.65 would
    // give -0.15.
    EXPECT_NEAR(root.findPath("Body/Hips")->transform().localPosition().y, 0.2f, 1e-6f);
    expectRotation(localRotation("Body/Hips"), math::fromEuler(-90.0f, 0.0f, 0.0f));
}

TEST_F(Soldier, WalkingSwingsTheLegsWithTheGait) {
    withPose();
    pose->setPose(Pose::Walk);
    frames(2);  // a quarter of a one-second stride: sin = 1
    EXPECT_FLOAT_EQ(pose->gaitPhase(), 0.25f);
    EXPECT_NEAR(pose->jointAngles(Joint::LeftLeg).x, -25.0f, 1e-4f);
    EXPECT_NEAR(pose->jointAngles(Joint::RightLeg).x, 25.0f, 1e-4f);
    EXPECT_NEAR(pose->jointAngles(Joint::LeftKnee).x, 35.0f, 1e-4f);
    EXPECT_NEAR(pose->jointAngles(Joint::RightKnee).x, 10.0f, 1e-4f);
    // The right arm goes with the left leg, against the right one.
    EXPECT_NEAR(pose->jointAngles(Joint::RightArm).x, -15.0f, 1e-4f);
    expectRotation(localRotation("Body/Hips/RightLeg"), math::fromEuler(25.0f, 0.0f, 0.0f));
    frames(4);  // three quarters: the legs have crossed over
    EXPECT_NEAR(pose->jointAngles(Joint::LeftLeg).x, 25.0f, 1e-4f);
}

TEST_F(Soldier, AChangeOfPoseBlendsFromWhatWasShown) {
    withPose(0.25f);
    // Lets the standing pose be shown once, so that the blend has a known start.
    frames(1);
    pose->setPose(Pose::Aim);
    frames(1);
    // One frame is half of the 0.25 s blend, hence half of -90 degrees.
    EXPECT_NEAR(pose->jointAngles(Joint::RightArm).x, -45.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(pose->jointAngles(Joint::RightArm).x, -90.0f, 1e-4f);
    pose->setPose(Pose::Stand);
    frames(1);
    EXPECT_NEAR(pose->jointAngles(Joint::RightArm).x, -45.0f, 1e-4f);
}
