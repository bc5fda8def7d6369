// Static geometry is placed from the transforms that moved, not by looking at every collider each step: moves of
// the collider's own object, of any ancestor and by re-parenting all still reach the simulation; a transform
// that moved and was then destroyed is forgotten; writing the pose a transform already has moves nothing; the
// count of colliders and bodies below each object, which lets a sync skip subtrees without any, follows
// re-parenting, disabling and destruction; static pieces never pair with each other, while what moves still
// meets static triggers.

#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

using StaticSyncTest = PhysicsTest;

bool hitsAt(Physics& physics, const Vec3& point, GameObject* expected) {
    RaycastHit hit;
    const bool any = physics.raycast(point + Vec3(0, 10, 0), {0, -1, 0}, 20.0f, kAllLayers, hit);
    return any && hit.gameObject == expected;
}

TEST_F(StaticSyncTest, EveryWayOfMovingStaticGeometryReachesTheSimulation) {
    GameObject& site = world.createObject("Site");
    GameObject& block = world.createObject("Block", &site);
    GameObject& crate = world.createObject("Crate", &block);
    crate.addComponent<BoxCollider>();
    GameObject& truck = world.createObject("Truck");
    truck.transform().setPosition({50, 0, 0});
    steps(5);
    ASSERT_TRUE(hitsAt(physics, {0, 0, 0}, &crate));
    struct Case {
        const char* label;
        std::function<void()> move;
        Vec3 expected;
    };
    const Case cases[] = {
        {"its own object", [&] { crate.transform().setLocalPosition({3, 0, 0}); }, {3, 0, 0}},
        {"its parent", [&] { block.transform().setLocalPosition({0, 0, 4}); }, {3, 0, 4}},
        {"its grandparent", [&] { site.transform().setPosition({-10, 0, 0}); }, {-7, 0, 4}},
        {"a turn of an ancestor", [&] { site.transform().setEulerAngles({0, 90, 0}); }, {-6, 0, -3}},
        {"a move onto a truck", [&] { crate.transform().setParent(&truck.transform(), false); }, {53, 0, 0}},
        {"the truck driving off", [&] { truck.transform().setPosition({80, 0, 0}); }, {83, 0, 0}},
    };
    Vec3 before{0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        steps(3);  // a few quiet steps first: nothing polls the crate while nothing moves
        c.move();
        steps(1);
        EXPECT_TRUE(hitsAt(physics, c.expected, &crate));
        EXPECT_FALSE(hitsAt(physics, before, &crate)) << "still where it was";
        before = c.expected;
    }
    // A query between steps sees a move at once too.
    truck.transform().setPosition({90, 0, 0});
    EXPECT_TRUE(hitsAt(physics, {93, 0, 0}, &crate));
}

TEST_F(StaticSyncTest, MovedTransformsAreListedOnceAndForgottenOnceSyncedOrDestroyed) {
    GameObject& a = box("A", {0, 0, 0}, {1, 1, 1});
    GameObject& b = box("B", {5, 0, 0}, {1, 1, 1});
    steps(1);
    ASSERT_TRUE(world.movedTransforms().empty());
    for (int i = 0; i < 3; ++i) {
        a.transform().setPosition({float(i), 0, 0});
    }
    b.transform().setPosition({6, 0, 0});
    EXPECT_EQ(world.movedTransforms().size(), 2u);
    EXPECT_TRUE(a.transform().hasChanged());
    world.destroyImmediate(a);  // gone while listed
    ASSERT_EQ(world.movedTransforms().size(), 1u);
    EXPECT_EQ(world.movedTransforms().front(), &b.transform());
    steps(1);
    EXPECT_TRUE(world.movedTransforms().empty());
    EXPECT_FALSE(b.transform().hasChanged());
    EXPECT_TRUE(hitsAt(physics, {6, 0, 0}, &b));
}

TEST_F(StaticSyncTest, WritingThePoseATransformAlreadyHasMovesNothing) {
    GameObject& a = box("A", {1, 2, 3}, {1, 1, 1});
    a.transform().setLocalRotation(math::fromEuler({0, 30, 0}));
    a.transform().setLocalScale({1, 2, 1});
    steps(1);
    const uint64_t stamp = Transform::poseStamp();
    a.transform().setLocalPosition(a.transform().localPosition());
    a.transform().setLocalRotation(a.transform().localRotation());
    a.transform().setLocalScale(a.transform().localScale());
    a.transform().setPosition({1, 2, 3});
    EXPECT_TRUE(world.movedTransforms().empty());
    EXPECT_FALSE(a.transform().hasChanged());
    EXPECT_EQ(Transform::poseStamp(), stamp);
    a.transform().setLocalScale({1, 2, 1.5f});  // a real change still counts
    EXPECT_TRUE(a.transform().hasChanged());
}

TEST_F(StaticSyncTest, CollidersBelowEachObjectAreCountedThroughEveryChangeOfTree) {
    GameObject& camera = world.createObject("Camera");
    GameObject& rifle = world.createObject("Rifle", &camera);
    world.createObject("Barrel", &rifle);
    GameObject& agent = world.createObject("Agent");
    GameObject& chest = world.createObject("Chest", &agent);
    GameObject& head = world.createObject("Head", &chest);
    head.addComponent<SphereCollider>();
    chest.addComponent<BoxCollider>();
    chest.addComponent<Rigidbody>()->setIsKinematic(true);  // two records on one object count it once
    const auto counts = [&] {
        return std::vector<int>{camera.physicsRecordsBelow(), rifle.physicsRecordsBelow(), agent.physicsRecordsBelow(),
                                chest.physicsRecordsBelow()};
    };
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 2, 2}));
    EXPECT_EQ(head.physicsRecordsBelow(), 1);
    head.transform().setParent(&rifle.transform());
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));
    // The camera turning carries the head along: the count is what leads the sync to it.
    camera.transform().setPosition({20, 0, 0});
    EXPECT_TRUE(hitsAt(physics, {20, 0, 0}, &head));
    chest.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(agent.physicsRecordsBelow(), 1) << "the body alone still holds a record";
    chest.setActive(false);
    EXPECT_EQ(agent.physicsRecordsBelow(), 0);
    world.destroyImmediate(head);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
    chest.setActive(true);
    EXPECT_EQ(agent.physicsRecordsBelow(), 1);
}

TEST_F(StaticSyncTest, StaticPiecesNeverPairButWhatMovesStillMeetsStaticTriggers) {
    GameObject& zone = box("AlertZone", {0, 1, 0}, {4, 2, 4});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneHooks = zone.addComponent<ContactCounter>();
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    box("Wall", {1, 1, 0}, {0.5f, 2, 4});  // inside the zone, static
    steps(5);
    EXPECT_EQ(zoneHooks->enters, 0) << "static walls in a static zone are nothing to report";
    // A soldier's kinematic limb walks into the zone: that is reported.
    GameObject& limb = box("Shin", {8, 0.5f, 0}, {0.2f, 0.5f, 0.2f});
    Rigidbody* rb = limb.addComponent<Rigidbody>();
    rb->setIsKinematic(true);
    steps(2);
    limb.transform().setPosition({-1, 0.5f, 0});
    steps(2);
    EXPECT_EQ(zoneHooks->enters, 1);
    EXPECT_EQ(zoneHooks->lastOther, limb.getComponent<Collider>());
}

}  // namespace
}  // namespace engine::test
