// Rigid bodies: gravity, forces in each mode, own axes, drag, the kinematic switch and bodies added at run time.

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// The expected velocities below are worked out with this value, so it has to match the fixed step
// the simulation runs at; 50 steps then make one second.
constexpr float kStep = 0.02f;

// Checks each axis on its own, so an expected zero also proves that no push leaked sideways, and a
// failure names the axis.
void expectNear(const Vec3& actual, const Vec3& expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, GravityDropsAFreeBodyHalfGTSquaredInOneSecond) {
    Rigidbody& rb = freeBody({0, 10, 0});
    rb.setUseGravity(true);
    // With the velocity updated before the position, the fall is 9.81 * 0.02 * 0.02 * (1 + 2 + ...
    // + 50) = 5.003 m. That is 0.098 m more than the exact value, inside the 0.15 m allowed below.
    steps(50);
    // 4.905 m exactly; stepping in 0.02 s adds about 2 % (the velocity leads the position by one step).
    EXPECT_NEAR(rb.transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, BodiesWithoutGravityOrWithChangedGravity) {
    Rigidbody& floating = freeBody({0, 10, 0});
    Rigidbody& falling = freeBody({5, 10, 0});
    falling.setUseGravity(true);
    // Gravity changes after both bodies exist, so the falling one must follow the world's current
    // value and not one taken when it was made. The floating one is compared exactly, since
    // nothing may move it at all.
    physics.setGravity({0, -2, 0});
    steps(50);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_NEAR(falling.velocity().y, -2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsDocumented) {
    struct Case {
        const char* label;
        ForceMode mode;
        float mass;
        float push;
        float velocity;  // after one step
    };
    const Case cases[] = {
        {"impulse divides by mass", ForceMode::Impulse, 2.0f, 4.0f, 2.0f},
        {"velocity change ignores mass", ForceMode::VelocityChange, 2.0f, 4.0f, 4.0f},
        {"force over one step", ForceMode::Force, 2.0f, 4.0f, 4.0f / 2.0f * kStep},
        {"acceleration over one step", ForceMode::Acceleration, 2.0f, 4.0f, 4.0f * kStep},
        {"impulse on a light body", ForceMode::Impulse, 0.5f, 4.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh world per case keeps the bodies from meeting. The frame time equals the fixed
        // step, so one frame runs one step: a force of 4 on mass 2 gives 4 / 2 * 0.02 = 0.04 m/s,
        // while the same push as an acceleration gives 0.08.
        World w;
        w.addSystem<Physics>();
        w.setFrameTime(kStep);
        Rigidbody* rb = w.createObject("Body").addComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setMass(c.mass);
        rb->addForce({c.push, 0, 0}, c.mode);
        w.stepFrames(1);
        expectNear(rb->velocity(), {c.velocity, 0, 0}, 1e-4f);
        // Continuous pushes last one step only.
        w.stepFrames(1);
        expectNear(rb->velocity(), {c.velocity, 0, 0}, 1e-4f);
    }
}

// A body turned 90 degrees about Y has its own +Z along world +X.
TEST_F(RigidbodyTest, RelativeForcesAndTorquesUseTheBodysOwnAxes) {
    Rigidbody& rb = freeBody({0, 0, 0});
    rb.setAngularDrag(0.0f);
    rb.transform().setEulerAngles({0, 90, 0});
    rb.addRelativeForce({0, 0, 10}, ForceMode::Force);
    steps(1);
    expectNear(rb.velocity(), {10.0f * kStep, 0, 0}, 1e-4f);
    EXPECT_GT(rb.transform().position().x, 0.0f);
    EXPECT_NEAR(rb.transform().position().z, 0.0f, 1e-6f);

    // Clears the 0.2 m/s left by the force above, so that the next push alone accounts for the 3
    // m/s. No step runs before the check: a velocity change has to show at once, unlike a force,
    // which acts during the step.
    rb.setVelocity({0, 0, 0});
    rb.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    expectNear(rb.velocity(), {3, 0, 0}, 1e-4f);

    Rigidbody& spinner = freeBody({10, 0, 0});
    spinner.setAngularDrag(0.0f);
    spinner.transform().setEulerAngles({0, 90, 0});
    // Read back without a step as well. The spin is asked for about the body's own Z but reported
    // in world axes, hence the 2 on X.
    spinner.addRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
    expectNear(spinner.angularVelocity(), {2, 0, 0}, 1e-4f);
}

TEST_F(RigidbodyTest, ConstantForcePushesEveryStepInWorldAndOwnAxes) {
    Rigidbody& rb = freeBody({0, 0, 0}, 2.0f);
    rb.transform().setEulerAngles({0, 90, 0});
    auto* thrust = rb.gameObject().addComponent<ConstantForce>();
    thrust->relativeForce = {0, 0, 4};  // world +X
    thrust->force = {0, 2, 0};
    steps(50);
    expectNear(rb.velocity(), {2.0f, 1.0f, 0.0f}, 1e-3f);  // (4, 2) N for 1 s on 2 kg
    // Without drag or gravity the velocity must now hold. Were the thrust still acting, ten more
    // steps would add 2 m/s² * 0.2 s = 0.4 m/s along X.
    thrust->setEnabled(false);
    steps(10);
    expectNear(rb.velocity(), {2.0f, 1.0f, 0.0f}, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsByOnePlusDragTimesStep) {
    Rigidbody& rb = freeBody({0, 0, 0});
    rb.setDrag(1.0f);
    rb.setVelocity({10, 0, 0});
    // Each step divides the velocity by 1.02: 10 becomes 9.804 after one step and 3.715 after
    // fifty. The tolerance is tight enough to tell this from a true exponential decay, which would
    // give 3.679.
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + kStep), 1e-4f);
    steps(49);
    EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.0f + kStep, 50.0f), 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody& rb = freeBody({0, 5, 0});
    rb.setUseGravity(true);
    // Both kinds of freeze get something to resist: gravity pulls along Y and the torque turns
    // about Y. X stays free, and its 1 m in one second shows that the body is still being
    // simulated.
    rb.setConstraints(freeze::kPositionY | freeze::kRotation);
    rb.addForce({1, 0, 0}, ForceMode::VelocityChange);
    rb.addTorque({0, 5, 0}, ForceMode::VelocityChange);
    steps(50);
    EXPECT_FLOAT_EQ(rb.transform().position().y, 5.0f);
    EXPECT_NEAR(rb.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(math::angleBetween(rb.transform().rotation(), math::identity()), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchStopsTheBodyAndLetsTheTransformLead) {
    GameObject& crate = box("Crate", {0, 20, 0}, {1, 1, 1});
    Rigidbody* rb = crate.addComponent<Rigidbody>();
    // Half a second of falling takes the crate down about 1.28 m, to 18.72, so the switch below
    // happens in mid-fall at nearly 5 m/s.
    steps(25);
    const float fallen = crate.transform().position().y;
    ASSERT_LT(fallen, 19.0f);

    rb->setIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    // The speed of the fall must be dropped by the switch, not merely hidden: the height is
    // compared exactly and the velocity has to read as zero.
    steps(25);
    EXPECT_FLOAT_EQ(crate.transform().position().y, fallen);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f));

    // Placed by game code, the kinematic body is where the transform says, for rays too.
    crate.transform().setPosition({0, 2, 10});
    steps(5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 2.0f);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 2, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    // The crate's centre is 10 m away and its near face half a metre closer.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    rb->setIsKinematic(false);
    // Released at rest from y = 2, the crate falls about 1.28 m in 25 steps and ends near 0.72,
    // below the limit of 1.
    steps(25);
    EXPECT_LT(crate.transform().position().y, 1.0f);
}

TEST_F(RigidbodyTest, AKinematicBodyPushesADynamicOne) {
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& pusher = box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    pusher.addComponent<Rigidbody>()->setIsKinematic(true);
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.addComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i) {
        // The pusher is moved through its transform, 0.05 m before each step, which makes 2.5 m/s.
        // Its front face reaches the crate after 20 steps, so the remaining 30 have to shove the
        // crate along.
        pusher.transform().translate({0.05f, 0, 0}, Space::World);
        steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 0.8f);  // the pusher ended at x = 0.5
}

TEST_F(RigidbodyTest, TeleportingADynamicBodyKeepsItsVelocity) {
    Rigidbody& rb = freeBody({0, 0, 0});
    rb.setVelocity({1, 0, 0});
    steps(1);
    // The jump must not be read as motion: the next step goes on from the new place at the old 1
    // m/s, adding 0.02 m.
    rb.transform().setPosition({100, 0, 0});
    steps(1);
    EXPECT_NEAR(rb.transform().position().x, 100.0f + kStep, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

// A helicopter is static scenery until it is shot down: then it gets a body and falls, its tail with it.
TEST_F(RigidbodyTest, AddingAndRemovingABodyAtRunTime) {
    GameObject& heli = box("Heli", {0, 20, 0}, {2, 1, 4});
    GameObject& tail = world.createObject("Tail", &heli);
    tail.transform().setLocalPosition({0, 0, -4});
    tail.addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 4});
    steps(10);
    EXPECT_FLOAT_EQ(heli.transform().position().y, 20.0f);
    EXPECT_EQ(heli.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);

    Rigidbody* rb = heli.addComponent<Rigidbody>();
    // Checked before any step runs: the new body takes over the collider on its own object and the
    // one on the child straight away.
    EXPECT_EQ(heli.getComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(tail.getComponent<BoxCollider>()->attachedRigidbody(), rb);
    steps(50);
    const float y = heli.transform().position().y;
    EXPECT_NEAR(y, 20.0f - 4.9f, 0.15f);
    EXPECT_NEAR(tail.transform().position().y, y, 1e-3f);  // carried along, as a child

    RaycastHit hit;
    // Coming from behind, the ray meets the tail first. The hit names the object that owns the
    // collider, but the body is the one on the parent.
    ASSERT_TRUE(physics.raycast({0, y, -20}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_EQ(hit.gameObject, &tail);
    EXPECT_EQ(hit.rigidbody, rb);

    world.destroy(*rb);
    steps(1);  // the body goes at the end of this frame, after it has moved once more
    // Read after the frame that removes the body, because the heli still drops about 0.2 m during
    // it. From here on the height must not change at all.
    const float settled = heli.transform().position().y;
    steps(25);
    EXPECT_FLOAT_EQ(heli.transform().position().y, settled);
    EXPECT_EQ(heli.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The colliders outlive the body as static geometry at the place where the fall ended, so the
    // same ray still finds the tail, now without a body.
    ASSERT_TRUE(physics.raycast({0, settled, -20}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_EQ(hit.gameObject, &tail);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, CopiesSimulateOnTheirOwn) {
    GameObject& crate = box("Crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = crate.addComponent<Rigidbody>();
    rb->setVelocity({0, 0, 1});
    GameObject& copy = world.instantiate(crate, {5, 10, 0}, math::identity());
    Rigidbody* copied = copy.getComponent<Rigidbody>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->proxy(), nullptr);
    // A shared proxy would tie both objects to one simulated body, and they could not move apart.
    EXPECT_NE(copied->proxy(), rb->proxy());
    steps(25);
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(copy.transform().position().y, crate.transform().position().y, 1e-4f);
    EXPECT_NEAR(crate.transform().position().z, 0.5f, 1e-3f);
    EXPECT_NEAR(copy.transform().position().z, 0.0f, 1e-4f);  // the original's velocity was not copied
}

TEST_F(RigidbodyTest, TimeScaleZeroRunsNoSteps) {
    Rigidbody& rb = freeBody({0, 10, 0});
    rb.setUseGravity(true);
    rb.setVelocity({1, 0, 0});
    world.time().timeScale = 0.0f;
    const int64_t before = world.time().fixedStepCount;
    // Sixty frames pass, but at time scale zero they add no game time, so no fixed step comes due
    // and the position can be compared exactly.
    world.stepFrames(60);
    EXPECT_EQ(world.time().fixedStepCount, before);
    EXPECT_EQ(rb.transform().position(), Vec3(0, 10, 0));
    world.time().timeScale = 1.0f;
    // The velocity set before the pause has to survive it: the first step afterwards moves the
    // body along X as well as down.
    steps(1);
    EXPECT_LT(rb.transform().position().y, 10.0f);
    EXPECT_GT(rb.transform().position().x, 0.0f);
}

TEST_F(RigidbodyTest, BodiesAtRestFallAsleepAndWakeWhenPushed) {
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = crate.addComponent<Rigidbody>();
    // Four seconds of lying still give the crate time to fall asleep.
    steps(200);
    EXPECT_TRUE(rb->isSleeping());
    // The push itself must wake the body, before any step runs, because a sleeping body is not
    // moved by the simulation. At 5 m/s upward, five steps lift it about 0.44 m, well past the 0.6
    // checked below.
    rb->addForce({0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->isSleeping());
    steps(5);
    EXPECT_GT(crate.transform().position().y, 0.6f);
}

}  // namespace
}  // namespace engine::test
