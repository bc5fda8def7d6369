// Ragdolls: kinematic limbs that follow the animation while the character lives (placed at each physics step),
// limbs that fall, stay jointed, settle and sleep once released, a push that lasts one step, and a reset for the
// respawn.

#include "PhysicsFixture.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Ragdoll.h"

namespace engine::test {
namespace {

/// A figure of boxes standing on a floor: pelvis, torso, head, two-part arms and legs, each a jointed limb.
class RagdollTest : public PhysicsTest {
protected:
    RagdollTest() {
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        figure = &world.createObject("Soldier");
        figure->setActive(false);
        pelvis = &limb("Pelvis", *figure, {0, 1.0f, 0}, {0.35f, 0.2f, 0.2f}, nullptr);
        torso = &limb("Torso", *pelvis, {0, 0.35f, 0}, {0.4f, 0.5f, 0.22f}, pelvis, JointKind::ConeTwist,
                      {0, -0.25f, 0});
        limb("Head", *torso, {0, 0.4f, 0}, {0.22f, 0.25f, 0.22f}, torso, JointKind::ConeTwist, {0, -0.125f, 0});
        for (const float side : {-1.0f, 1.0f}) {
            GameObject& upper = limb("UpperArm", *torso, {side * 0.3f, 0.1f, 0}, {0.12f, 0.3f, 0.12f}, torso,
                                     JointKind::ConeTwist, {0, 0.15f, 0});
            limb("Forearm", upper, {0, -0.3f, 0}, {0.1f, 0.3f, 0.1f}, &upper, JointKind::Hinge, {0, 0.15f, 0});
            GameObject& thigh = limb("Thigh", *pelvis, {side * 0.1f, -0.3f, 0}, {0.15f, 0.4f, 0.15f}, pelvis,
                                     JointKind::ConeTwist, {0, 0.2f, 0});
            shin = &limb("Shin", thigh, {0, -0.4f, 0}, {0.12f, 0.4f, 0.12f}, &thigh, JointKind::Hinge, {0, 0.2f, 0});
        }
        ragdoll = figure->addComponent<Ragdoll>();
        figure->setActive(true);
    }

    GameObject& limb(const std::string& name, GameObject& parent, const Vec3& localPosition, const Vec3& size,
                     GameObject* hangsFrom, JointKind kind = JointKind::ConeTwist, const Vec3& anchor = {}) {
        GameObject& o = world.createObject(name, &parent);
        o.transform().setLocalPosition(localPosition);
        o.addComponent<BoxCollider>()->setSize(size);
        Rigidbody* rb = o.addComponent<Rigidbody>();
        rb->setMass(size.x * size.y * size.z * 1000.0f);
        if (hangsFrom != nullptr) {
            RagdollJoint* j = o.addComponent<RagdollJoint>();
            j->connectedBody = hangsFrom->getComponent<Rigidbody>();
            j->kind = kind;
            j->anchor = anchor;
            j->axis = kind == JointKind::Hinge ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        }
        return o;
    }

    /// Steps until every limb sleeps, at most `limit` steps; the steps it took.
    int stepUntilSettled(int limit) {
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (ragdoll->settled()) {
                return i;
            }
        }
        return -1;
    }

    GameObject* figure = nullptr;
    GameObject* pelvis = nullptr;
    GameObject* torso = nullptr;
    GameObject* shin = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, LimbsAreKinematicAndFollowTheAnimatedPoseWhileAlive) {
    ASSERT_EQ(ragdoll->bodies().size(), 11u);
    steps(25);
    for (Rigidbody* rb : ragdoll->bodies()) {
        EXPECT_TRUE(rb->isKinematic()) << rb->gameObject().name();
    }
    EXPECT_NEAR(pelvis->transform().position().y, 1.0f, 1e-5f);  // gravity does not take a living figure
    // The animation lifts the torso: a ray along its new height finds it there.
    torso->transform().setLocalPosition({0, 1.0f, 0});
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 2.0f, -5}, {0, 0, 1}, 10.0f, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, torso);
    EXPECT_FALSE(physics.raycast({0, 1.35f, -5}, {0, 0, 1}, 10.0f, kAllLayers, hit));
    EXPECT_FALSE(ragdoll->released());
}

TEST_F(RagdollTest, LivingLimbsArePlacedAtEachPhysicsStepWhateverIsQueriedOrMovedBetween) {
    GameObject& lift = box("Lift", {5, 2.0f, 0}, {1, 1, 1});  // kinematic, not a limb
    lift.addComponent<Rigidbody>()->setIsKinematic(true);
    GameObject& walker = world.createObject("Walker");
    walker.transform().setPosition({-8, 1, 0});
    auto* legs = walker.addComponent<CharacterController>();
    steps(5);
    RaycastHit hit;
    const auto torsoAt = [&](float y) {
        return physics.raycast({0, y, -5}, {0, 0, 1}, 10.0f, kAllLayers, hit) && hit.gameObject == torso;
    };
    // Between two steps the animation lifts the torso, a character moves and rays are cast: the torso stays where
    // the last step placed it, while a kinematic body that is no limb is seen where it was put at once.
    torso->transform().setLocalPosition({0, 1.0f, 0});
    legs->move({0.1f, 0, 0});
    EXPECT_TRUE(torsoAt(1.35f));
    EXPECT_FALSE(torsoAt(2.0f));
    lift.transform().setPosition({5, 3.0f, 0});
    EXPECT_TRUE(physics.raycast({5, 3.2f, -5}, {0, 0, 1}, 10.0f, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &lift);
    // The step places it.
    steps(1);
    EXPECT_TRUE(torsoAt(2.0f));
    EXPECT_FALSE(torsoAt(1.35f));
    // Asked to, physics places every limb at once.
    torso->transform().setLocalPosition({0, 0.35f, 0});
    physics.syncTransforms();
    EXPECT_TRUE(torsoAt(1.35f));
}

// Living limbs are filed apart from the rest of the broadphase; everything that must meet them still does.
TEST_F(RagdollTest, LivingLimbsAreFoundByEveryQueryTriggerSweepAndFallingBody) {
    GameObject& zone = box("Zone", {3, 1, 0}, {1, 2, 1});  // a static trigger the figure walks into
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto* heard = zone.addComponent<ContactCounter>();
    GameObject& ball = sphere("Ball", {0, 3.0f, 0}, 0.15f);  // dropped on the figure's head
    ball.addComponent<Rigidbody>()->setMass(0.5f);
    GameObject& walker = world.createObject("Walker");
    walker.transform().setPosition({0, 1.0f, -3});
    auto* legs = walker.addComponent<CharacterController>();
    steps(10);  // long enough for the resting zone to be filed with the static geometry
    EXPECT_EQ(physics.internals().broadphase.limbCount(), 11);
    EXPECT_EQ(physics.internals().broadphase.characterCount(), 1);

    std::vector<Collider*> near;
    EXPECT_GT(physics.overlapSphere({0, 1.35f, 0}, 0.3f, kAllLayers, near), 0);
    EXPECT_TRUE(std::find(near.begin(), near.end(), torso->getComponent<Collider>()) != near.end());
    RaycastHit hit;
    ASSERT_TRUE(physics.sphereCast({0, 1.35f, 4}, 0.1f, {0, 0, -1}, 10.0f, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, torso);
    // The player walks into the figure and is stopped by it.
    for (int i = 0; i < 60; ++i) {
        legs->move({0, 0, 0.05f});
        steps(1);
    }
    EXPECT_LT(walker.transform().position().z, -0.3f);
    // The ball came to rest on the figure, not on the floor.
    EXPECT_GT(ball.transform().position().y, 1.5f);
    // The figure walks into the trigger and out again, and then right through it in one step: each of its
    // colliders is heard entering and leaving once each time.
    constexpr int kColliders = 11;
    EXPECT_EQ(heard->enters, 0);
    pelvis->transform().setPosition({3, 1.0f, 0});
    steps(2);
    EXPECT_EQ(heard->enters, kColliders);
    EXPECT_EQ(heard->exits, 0);
    pelvis->transform().setPosition({-3, 1.0f, 0});
    steps(2);
    EXPECT_EQ(heard->exits, kColliders);
    pelvis->transform().setPosition({3, 1.0f, 0});
    steps(2);
    pelvis->transform().setPosition({9, 1.0f, 0});
    steps(2);
    EXPECT_EQ(heard->enters, 2 * kColliders);
    EXPECT_EQ(heard->exits, 2 * kColliders);

    // Released, the limbs rejoin the simulation; reset, they are filed apart again.
    ragdoll->release();
    steps(1);
    EXPECT_EQ(physics.internals().broadphase.limbCount(), 0);
    ragdoll->reset();
    steps(1);
    EXPECT_EQ(physics.internals().broadphase.limbCount(), 11);
}

// A living limb's velocity is the move since the last step, as Bullet works out a kinematic body's (checked
// against its own calculation), and a released figure keeps it: a soldier shot while running falls forward.
TEST_F(RagdollTest, LivingLimbsMoveWithTheVelocityOfTheirAnimationAndKeepItWhenReleased) {
    struct Case {
        Vec3 move;    // per step
        float turn;   // degrees per step
        Vec3 axis;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, {0, 1, 0}},      {{0.1f, 0, 0}, 0.0f, {0, 1, 0}}, {{0, 0.02f, -0.05f}, 3.0f, {1, 0, 0}},
        {{0.05f, 0, 0}, 20.0f, {0, 1, 1}}, {{0, 0, 0}, 45.0f, {1, 1, 0}},  {{0, 0.1f, 0}, -60.0f, {0, 0, 1}},
    };
    const float step = world.time().fixedDeltaTime;
    Rigidbody* chest = torso->getComponent<Rigidbody>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        steps(1);
        const Vec3 from = torso->transform().position();
        const Quat fromTurn = torso->transform().rotation();
        torso->transform().setPosition(from + c.move);
        torso->transform().setRotation(glm::angleAxis(glm::radians(c.turn), glm::normalize(c.axis)) * fromTurn);
        steps(1);
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(btTransform(detail::toBt(fromTurn), detail::toBt(from)),
                                           btTransform(detail::toBt(torso->transform().rotation()),
                                                       detail::toBt(torso->transform().position())),
                                           step, linear, angular);
        EXPECT_NEAR(glm::distance(chest->velocity(), detail::toVec(linear)), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(chest->angularVelocity(), detail::toVec(angular)), 0.0f,
                    2e-3f * std::max(1.0f, glm::length(detail::toVec(angular))));
    }
    // Unmoved for a step, it stands still.
    steps(1);
    EXPECT_NEAR(glm::length(chest->velocity()), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(chest->angularVelocity()), 0.0f, 1e-6f);
    // Running forward when released: the body carries on.
    physics.setGravity({0, 0, 0});
    pelvis->transform().setPosition(pelvis->transform().position() + Vec3(0, 0, 0.1f));
    steps(1);
    ragdoll->release();
    steps(1);
    EXPECT_NEAR(chest->velocity().z, 0.1f / step, 0.05f / step);
}

TEST_F(RagdollTest, ReleasedLimbsFallStayJointedAndComeToRestAsleepOnTheGround) {
    steps(2);
    const float shinToThigh = glm::distance(shin->transform().position(), shin->transform().parent()->position());
    ragdoll->release();
    EXPECT_TRUE(ragdoll->released());
    const int took = stepUntilSettled(1500);
    ASSERT_GT(took, 0) << "the limbs never fell asleep";
    for (Rigidbody* rb : ragdoll->bodies()) {
        SCOPED_TRACE(rb->gameObject().name());
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_TRUE(rb->isSleeping());
        const float y = rb->transform().position().y;
        EXPECT_GT(y, 0.0f);   // on the floor, not through it
        EXPECT_LT(y, 0.75f);  // lying down, not standing
    }
    // The joints held: the shin is still the length of a thigh away from where it hangs.
    const float after = glm::distance(shin->transform().position(), shin->transform().parent()->position());
    EXPECT_NEAR(after, shinToThigh, 0.08f);
    for (RagdollJoint* j : figure->getComponentsInChildren<RagdollJoint>()) {
        EXPECT_TRUE(j->active());
    }
}

TEST_F(RagdollTest, ThePushActsForOneStepNotAsAStandingForce) {
    physics.setGravity({0, 0, 0});
    steps(1);
    Rigidbody* chest = torso->getComponent<Rigidbody>();
    float massSum = 0.0f;
    for (Rigidbody* rb : ragdoll->bodies()) {
        massSum += rb->mass();
    }
    const Vec3 force(0, 0, 4000.0f);
    ragdoll->release(force, torso->transform().position());
    ASSERT_EQ(ragdoll->nearestBody(torso->transform().position()), chest);
    steps(1);
    // One step of force is an impulse of force x step, shared in the end by the jointed figure.
    const auto momentum = [&] {
        Vec3 p(0.0f);
        for (Rigidbody* rb : ragdoll->bodies()) {
            p += rb->velocity() * rb->mass();
        }
        return p;
    };
    const float expected = force.z * world.time().fixedDeltaTime;
    EXPECT_NEAR(momentum().z, expected, expected * 0.02f);
    steps(20);
    EXPECT_NEAR(momentum().z, expected, expected * 0.05f);  // a standing force would have grown it 20 times
    EXPECT_GT(momentum().z / massSum, 0.1f);
}

TEST_F(RagdollTest, ResetReturnsKinematicLimbsToTheirPoseAndUnjoinsThem) {
    ragdoll->release({0, 0, 3000.0f}, torso->transform().position());
    steps(60);
    ASSERT_GT(glm::distance(pelvis->transform().position(), Vec3(0, 1.0f, 0)), 0.05f);
    ragdoll->reset();
    EXPECT_FALSE(ragdoll->released());
    for (Rigidbody* rb : ragdoll->bodies()) {
        EXPECT_TRUE(rb->isKinematic());
    }
    for (RagdollJoint* j : figure->getComponentsInChildren<RagdollJoint>()) {
        EXPECT_FALSE(j->active());
    }
    steps(10);
    EXPECT_NEAR(glm::distance(pelvis->transform().position(), Vec3(0, 1.0f, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(shin->transform().localPosition(), Vec3(0, -0.4f, 0)), 0.0f, 1e-4f);
    // And it can fall again.
    ragdoll->release();
    steps(30);
    EXPECT_LT(pelvis->transform().position().y, 0.95f);
}

TEST_F(RagdollTest, ALimbDestroyedWhileJointedTakesItsJointsWithIt) {
    ragdoll->release();
    steps(5);
    world.destroy(*torso);  // the head and arms go with it, the pelvis and legs stay
    steps(60);
    EXPECT_EQ(ragdoll->bodies().size(), 5u);
    EXPECT_LT(pelvis->transform().position().y, 1.0f);
}

TEST_F(RagdollTest, AnimatorIsSwitchedOffAtReleaseAndBackOnAtReset) {
    auto* animated = figure->addComponent<ContactCounter>();  // any component stands in for the animator
    ragdoll->animator = animated;
    ragdoll->release();
    EXPECT_FALSE(animated->enabled());
    ragdoll->reset();
    EXPECT_TRUE(animated->enabled());
}

}  // namespace
}  // namespace engine::test
