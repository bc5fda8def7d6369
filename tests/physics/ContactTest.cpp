// Trigger and collision reports: once per pair that starts touching, an exit when it ends.

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// A static trigger zone 2 m across at the origin, and a kinematic ball that the test moves through it.
class TriggerTest : public PhysicsTest {
protected:
    TriggerTest() {
        zone.transform().setPosition({0, 0, 0});
        zone.addComponent<BoxCollider>()->setSize({2, 2, 2});
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
        zoneHooks = zone.addComponent<ContactCounter>();

        ball.transform().setPosition({-5, 0, 0});
        ballCollider = ball.addComponent<SphereCollider>();
        ballCollider->setRadius(0.5f);
        ball.addComponent<Rigidbody>()->setIsKinematic(true);
        ballHooks = ball.addComponent<ContactCounter>();
    }

    /// One physics step with the ball at x.
    void ballAt(float x) {
        ball.transform().setPosition({x, 0, 0});
        steps(1);
    }

    GameObject& zone = world.createObject("Zone");
    GameObject& ball = world.createObject("Ball");
    ContactCounter* zoneHooks = nullptr;
    ContactCounter* ballHooks = nullptr;
    SphereCollider* ballCollider = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOncePerPassBothSides) {
    struct Expect {
        float x;
        int enters;
        int exits;
    };
    // The ball (radius 0.5) overlaps the zone (|x| <= 1) while |x| < 1.5.
    const Expect path[] = {{-3, 0, 0}, {-1.6f, 0, 0}, {-1.2f, 1, 0}, {0, 1, 0},  {0.5f, 1, 0},
                           {1.2f, 1, 0}, {1.7f, 1, 1}, {3, 1, 1},   {0, 2, 1}, {-4, 2, 2}};
    for (const Expect& e : path) {
        SCOPED_TRACE("ball at x = " + std::to_string(e.x));
        ballAt(e.x);
        EXPECT_EQ(zoneHooks->enters, e.enters);
        EXPECT_EQ(zoneHooks->exits, e.exits);
        EXPECT_EQ(ballHooks->enters, e.enters);
        EXPECT_EQ(ballHooks->exits, e.exits);
    }
    EXPECT_EQ(zoneHooks->lastOther, ballCollider);
    EXPECT_EQ(ballHooks->lastOther, zone.getComponent<BoxCollider>());
    EXPECT_EQ(zoneHooks->collisions, 0);
}

TEST_F(TriggerTest, DisablingEitherSideEndsThePairAfterTheNextStep) {
    ballAt(0);
    ASSERT_EQ(zoneHooks->enters, 1);

    ballCollider->setEnabled(false);
    EXPECT_EQ(zoneHooks->exits, 0);  // reported with the step's other contacts
    steps(1);
    EXPECT_EQ(zoneHooks->exits, 1);
    EXPECT_EQ(zoneHooks->lastOther, ballCollider);
    EXPECT_EQ(ballHooks->exits, 1);  // the ball's own object is still active

    ballCollider->setEnabled(true);
    steps(1);
    EXPECT_EQ(zoneHooks->enters, 2);

    zone.setActive(false);
    steps(1);
    EXPECT_EQ(ballHooks->exits, 2);
    EXPECT_EQ(zoneHooks->exits, 1);  // an inactive object hears nothing
    zone.setActive(true);
    steps(1);
    EXPECT_EQ(ballHooks->enters, 3);
}

TEST_F(TriggerTest, DestroyingOneSideEndsThePairAtOnce) {
    ballAt(0);
    ASSERT_EQ(zoneHooks->enters, 1);
    world.destroy(ball);
    world.stepFrames(1);  // destruction at the end of this frame reports the exit
    EXPECT_EQ(zoneHooks->exits, 1);
    steps(3);
    EXPECT_EQ(zoneHooks->exits, 1);
    EXPECT_EQ(zoneHooks->enters, 1);
}

TEST_F(TriggerTest, StaticCollidersInsideATriggerReportNothing) {
    GameObject& rock = box("Rock", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto* rockHooks = rock.addComponent<ContactCounter>();
    steps(5);
    EXPECT_EQ(zoneHooks->enters, 0);
    EXPECT_EQ(rockHooks->enters, 0);
}

TEST_F(TriggerTest, ABodysObjectHearsItsChildColliders) {
    // The ball's body now carries a trigger on a child; the zone and the body's own object hear about it.
    GameObject& sensor = world.createObject("Sensor", &ball);
    sensor.transform().setLocalPosition({0, 3, 0});
    sensor.addComponent<SphereCollider>()->setIsTrigger(true);
    auto* sensorHooks = sensor.addComponent<ContactCounter>();
    ASSERT_EQ(sensor.getComponent<SphereCollider>()->attachedRigidbody(), ball.getComponent<Rigidbody>());

    GameObject& high = box("High", {10, 3, 0}, {2, 2, 2});  // a solid block the sensor will enter
    ballAt(10);
    EXPECT_EQ(sensorHooks->enters, 1);
    EXPECT_EQ(ballHooks->enters, 1);  // through the body's object
    EXPECT_EQ(sensorHooks->lastOther, high.getComponent<BoxCollider>());
    steps(3);
    EXPECT_EQ(sensorHooks->enters, 1);
}

// A 1 kg ball of radius 0.5 dropped with its bottom 2.5 m above a static floor whose top is at y = 0.
class CollisionTest : public PhysicsTest {
protected:
    CollisionTest() {
        floorHooks = floor.addComponent<ContactCounter>();
        ballHooks = ball.addComponent<ContactCounter>();
        body = ball.addComponent<Rigidbody>();
    }

    GameObject& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = sphere("Ball", {0, 3, 0}, 0.5f);
    ContactCounter* floorHooks = nullptr;
    ContactCounter* ballHooks = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(CollisionTest, EnterOnceWithTheOtherSideVelocityAndContact) {
    steps(100);  // two seconds: it lands after about 0.71 s and stays
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    ASSERT_EQ(ballHooks->collisions, 1);
    ASSERT_EQ(floorHooks->collisions, 1);

    const float impact = std::sqrt(2.0f * 9.81f * 2.5f);  // about 7 m/s
    const Collision& seenByBall = ballHooks->last;
    EXPECT_EQ(seenByBall.collider, floor.getComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.thisCollider, ball.getComponent<SphereCollider>());
    EXPECT_EQ(seenByBall.gameObject, &floor);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_NEAR(seenByBall.relativeVelocity.y, impact, 0.3f);  // the floor rises toward the ball
    EXPECT_NEAR(seenByBall.relativeVelocity.x, 0.0f, 1e-3f);
    ASSERT_GE(seenByBall.contactCount, 1);
    EXPECT_NEAR(seenByBall.normal().y, 1.0f, 1e-3f);  // from the floor toward the ball
    // Halfway between the two surfaces; at 7 m/s the ball is found up to 14 cm into the floor.
    EXPECT_NEAR(seenByBall.point().y, 0.0f, 0.08f);
    EXPECT_GT(seenByBall.impulse.y, 0.0f);

    const Collision& seenByFloor = floorHooks->last;
    EXPECT_EQ(seenByFloor.collider, ball.getComponent<SphereCollider>());
    EXPECT_EQ(seenByFloor.rigidbody, body);
    EXPECT_NEAR(seenByFloor.relativeVelocity.y, -impact, 0.3f);
    EXPECT_NEAR(seenByFloor.normal().y, -1.0f, 1e-3f);
}

TEST_F(CollisionTest, LayersThatDoNotCollidePassThrough) {
    ball.setLayer(8);
    floor.setLayer(8);
    physics.setLayerCollision(8, 8, false);
    EXPECT_FALSE(physics.layersCollide(8, 8));
    EXPECT_TRUE(physics.layersCollide(8, 0));
    steps(100);
    EXPECT_LT(ball.transform().position().y, -5.0f);
    EXPECT_EQ(ballHooks->collisions, 0);

    // Turned back on, the next ball lands.
    physics.setLayerCollision(8, 8, true);
    ball.transform().setPosition({0, 3, 0});
    body->setVelocity({0, 0, 0});
    steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(ballHooks->collisions, 1);
}

TEST_F(CollisionTest, LayerMatrixIsSymmetricAndChecked) {
    physics.setLayerCollision(3, 12, false);
    EXPECT_FALSE(physics.layersCollide(3, 12));
    EXPECT_FALSE(physics.layersCollide(12, 3));
    EXPECT_EQ(physics.collisionMask(3), kAllLayers & ~layerBit(12));
    EXPECT_FALSE(physics.layersCollide(-1, 3));
    EXPECT_FALSE(physics.layersCollide(3, 32));
}

TEST_F(CollisionTest, StaticOrKinematicPairsReportNoCollision) {
    GameObject& crate = box("Crate", {0, 0.4f, 5}, {1, 1, 1});  // sunk into the floor, both static
    auto* crateHooks = crate.addComponent<ContactCounter>();
    GameObject& lift = box("Lift", {5, 0.4f, 0}, {1, 1, 1});  // kinematic, resting in the floor
    lift.addComponent<Rigidbody>()->setIsKinematic(true);
    auto* liftHooks = lift.addComponent<ContactCounter>();
    steps(20);
    EXPECT_EQ(crateHooks->collisions, 0);
    EXPECT_EQ(liftHooks->collisions, 0);
}

}  // namespace
}  // namespace engine::test
