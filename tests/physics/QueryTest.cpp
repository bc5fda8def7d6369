// Ray casts, sphere casts and overlaps against hand-placed geometry.

#include <vector>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

// Compares each component on its own, so a failure names the axis that is off. Failures are
// reported at these lines, not at the caller's, so loops over cases rely on SCOPED_TRACE to tell
// which case it was.
void expectNear(const Vec3& actual, const Vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

using QueryTest = PhysicsTest;

// Three walls across the ray: layer 2 ("ignore rays") nearest, then layer 9 (kept out of the player's rays),
// then layer 0.
TEST_F(QueryTest, LayerMasksPickTheFirstWallTheyInclude) {
    // Each wall is 1 thick, so its near face is half a unit before its centre: 4.5, 9.5 and 14.5
    // along the ray.
    box("Layer2", {0, 0, 5}, {4, 4, 1}, 2);
    box("Layer9", {0, 0, 10}, {4, 4, 1}, 9);
    box("Layer0", {0, 0, 15}, {4, 4, 1}, 0);
    const LayerMask playerMask = kDefaultRaycastMask & ~layerBit(9);

    struct Case {
        const char* label;
        LayerMask mask;
        const char* expected;  // null: no hit
        float distance;
    };
    // Each mask leaves a different wall as the first one visible. The last two rows show that a
    // mask matching no wall gives no hit, rather than falling back to some default.
    const Case cases[] = {
        {"default skips layer 2", kDefaultRaycastMask, "Layer9", 9.5f},
        {"player mask skips 2 and 9", playerMask, "Layer0", 14.5f},
        {"every layer", kAllLayers, "Layer2", 4.5f},
        {"only layer 2", layerBit(2), "Layer2", 4.5f},
        {"only layer 9", layerBit(9), "Layer9", 9.5f},
        {"no layer", 0u, nullptr, 0.0f},
        {"a layer nobody is on", layerBit(5), nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        const bool found = physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask, hit);
        // An assertion, so that the hit is read only when the query has filled it in.
        ASSERT_EQ(found, c.expected != nullptr);
        if (c.expected != nullptr) {
            EXPECT_EQ(hit.gameObject->name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, kEps);
        }
    }
    // The short form uses the default mask.
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 9.6f));
    // Layer9's face is at 9.5, between the two reaches. A default mask that included layer 2 would
    // make this shorter ray hit at 4.5.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 9.4f));
}

// An object that changes layer in play (a soldier moved out of the player's rays) is seen on its new layer by the
// next query.
TEST_F(QueryTest, ALayerChangeReachesTheNextQuery) {
    GameObject& wall = box("Wall", {0, 0, 5}, {4, 4, 1}, 0);
    const LayerMask playerMask = kDefaultRaycastMask & ~layerBit(9);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, playerMask));
    wall.setLayer(9);
    // No step runs between setLayer() and this ray, so the query itself has to notice the new
    // layer.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, playerMask));
    // Shows that the wall is still in the simulation and was merely masked out above.
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, layerBit(9)));
}

// A box 2 x 4 x 6 centred at (0, 0, 10): its faces are at x = +-1, y = +-2, z = 7 and 13 (unrotated).
TEST_F(QueryTest, FirstHitOnABoxGivesDistancePointAndNormal) {
    struct Case {
        const char* label;
        float turnY;  // degrees the box is turned about Y
        float scale;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        bool hits;
        float distance;
        Vec3 point;
        Vec3 normal;
    };
    // Distances are in world units, whatever the direction's length: the top row falls from y = 10
    // to 2 and reports 8, not 4. The slanted ray reaches z = 7 after one direction vector, sqrt(1
    // + 4) = 2.236 long. Turned by 90 degrees the box is 6 wide in x and 2 deep in z, so its faces
    // are at x = -3 and z = 9. Scaled by 2 it is 12 deep, so its front is at 10 - 6 = 4.
    const Case cases[] = {
        {"front face", 0, 1, {0, 0, 0}, {0, 0, 1}, 100, true, 7, {0, 0, 7}, {0, 0, -1}},
        {"side face", 0, 1, {5, 1, 10}, {-1, 0, 0}, 100, true, 4, {1, 1, 10}, {1, 0, 0}},
        {"top, unnormalised direction", 0, 1, {0.5f, 10, 9}, {0, -2, 0}, 100, true, 8, {0.5f, 2, 9}, {0, 1, 0}},
        {"slanted ray", 0, 1, {0, 0, 5}, {0, 1, 2}, 100, true, 2.2360680f, {0, 1, 7}, {0, 0, -1}},
        {"stops short", 0, 1, {0, 0, 0}, {0, 0, 1}, 6.9f, false, 0, {}, {}},
        {"passes beside", 0, 1, {1.5f, 0, 0}, {0, 0, 1}, 100, false, 0, {}, {}},
        {"pointing away", 0, 1, {0, 0, 0}, {0, 0, -1}, 100, false, 0, {}, {}},
        {"turned 90 degrees", 90, 1, {0, 0, 0}, {0, 0, 1}, 100, true, 9, {0, 0, 9}, {0, 0, -1}},
        {"turned, side face", 90, 1, {-8, 0, 10}, {1, 0, 0}, 100, true, 5, {-3, 0, 10}, {-1, 0, 0}},
        {"scaled by 2", 0, 2, {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, 4}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A world for each case, so that boxes of earlier cases cannot stand in the ray's way.
        World w;
        Physics& p = w.addSystem<Physics>();
        GameObject& o = w.createObject("Box");
        o.transform().setPosition({0, 0, 10});
        o.transform().setEulerAngles({0, c.turnY, 0});
        o.transform().setLocalScale(Vec3(c.scale));
        o.addComponent<BoxCollider>()->setSize({2, 4, 6});

        RaycastHit hit;
        // The hit flag is asserted first; cases that expect a miss have no hit data to compare.
        ASSERT_EQ(p.raycast(c.origin, c.direction, c.maxDistance, kDefaultRaycastMask, hit), c.hits);
        if (!c.hits) {
            continue;
        }
        EXPECT_EQ(hit.gameObject, &o);
        EXPECT_EQ(hit.collider, o.getComponent<BoxCollider>());
        // The box has a collider but no Rigidbody, so there is no body to name.
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_NEAR(hit.distance, c.distance, kEps);
        expectNear(hit.point, c.point);
        expectNear(hit.normal, c.normal);
    }
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
    box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    // The wall's face is at z = 9.5: a line ending at 9 stops short of it, one ending at 12 passes
    // it. Unlike a ray, the second argument is an end point, not a direction.
    EXPECT_FALSE(physics.linecast({0, 0, 0}, {0, 0, 9}, kDefaultRaycastMask, hit));
    ASSERT_TRUE(physics.linecast({0, 0, 0}, {0, 0, 12}, kDefaultRaycastMask, hit));
    EXPECT_NEAR(hit.distance, 9.5f, kEps);
}

TEST_F(QueryTest, RaycastAllSortsByDistanceThenCreation) {
    // Created out of distance order, so that a list in creation order would fail.
    box("Far", {0, 0, 8}, {2, 2, 1});
    box("Near", {0, 0, 3}, {2, 2, 1});
    GameObject& tieFirst = box("TieFirst", {0, 0, 5}, {2, 2, 1});
    box("TieSecond", {0, 0, 5}, {2, 2, 1});
    GameObject& trigger = box("Trigger", {0, 0, 6}, {2, 2, 0.2f});
    trigger.getComponent<BoxCollider>()->setIsTrigger(true);
    // Its face at 3.5 lies between Near and the tied pair, so it would show up second if the
    // default mask let it in.
    box("Ignored", {0, 0, 4}, {2, 2, 1}, kIgnoreRaycastLayer);
    // Re-entering the simulation puts TieFirst after TieSecond inside Bullet; creation order must still win.
    tieFirst.getComponent<BoxCollider>()->setEnabled(false);
    tieFirst.getComponent<BoxCollider>()->setEnabled(true);

    // Reduces the hits to their objects' names, so that one comparison checks both the content and
    // the order.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) {
            out.push_back(h.gameObject->name());
        }
        return out;
    };
    std::vector<RaycastHit> hits;
    // Four of the six boxes: the trigger is left out unless asked for, and Ignored is masked out.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hits), 4);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Near", "TieFirst", "TieSecond", "Far"}));
    EXPECT_NEAR(hits[0].distance, 2.5f, kEps);
    EXPECT_NEAR(hits[3].distance, 7.5f, kEps);
    expectNear(hits[3].point, {0, 0, 7.5f});

    physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hits, QueryTriggers::Collide);
    // The trigger is 0.2 thick, so its face is at 5.9, after the tied pair at 4.5 and before Far
    // at 7.5. The vector still held the earlier hits, so this also shows that a call replaces its
    // contents instead of adding to them.
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Near", "TieFirst", "TieSecond", "Trigger", "Far"}));

    // A reach of 4 takes in Near at 2.5 but not the pair at 4.5. The ray of the next line points
    // straight up, where there is nothing.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 4.0f, kDefaultRaycastMask, hits), 1);
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 1, 0}, 100.0f, kDefaultRaycastMask, hits), 0);
}

// A soldier whose arm and chest (a body's part, as a ragdoll limb is) lie on the ray, then a crate on layer 9 and two
// boxes at the same distance.
TEST_F(QueryTest, RaycastPastGivesTheFirstHitBeyondOneObjectsTree) {
    // The soldier has no collider of its own, only its two children do. Along the ray the surfaces
    // come at 1.5 for the arm, 3.0 for the chest, 5.5 for the crate and 8.5 for the tied pair.
    GameObject& soldier = world.createObject("Soldier");
    GameObject& arm = world.createObject("Arm", &soldier);
    arm.transform().setLocalPosition({0, 0, 2});
    arm.addComponent<BoxCollider>()->setSize({2, 2, 1});
    GameObject& chest = world.createObject("Chest", &soldier);
    chest.transform().setLocalPosition({0, 0, 3.5f});
    chest.addComponent<SphereCollider>()->setRadius(0.5f);
    // The chest has its own body while the arm has none, so skipping has to follow the object tree
    // and not the Rigidbody a hit names.
    Rigidbody* rb = chest.addComponent<Rigidbody>();
    rb->setIsKinematic(true);
    rb->setUseGravity(false);
    box("Crate", {0, 0, 6}, {2, 2, 1}, 9);
    GameObject& tieFirst = box("TieFirst", {0, 0, 9}, {2, 2, 1});
    GameObject& tieSecond = box("TieSecond", {0, 0, 9}, {2, 2, 1});
    // Re-entering the simulation puts TieFirst after TieSecond inside Bullet; creation order must still win.
    tieFirst.getComponent<BoxCollider>()->setEnabled(false);
    tieFirst.getComponent<BoxCollider>()->setEnabled(true);

    struct Case {
        const char* label;
        const GameObject* skipped;
        float reach;
        LayerMask mask;
        const char* expected;  // null: no hit
        float distance;
    };
    // Skipping covers the given object and those below it, never its parent or siblings: past the
    // arm, the chest still counts. With a reach of 5 only the soldier's parts are near enough, as
    // the crate starts at 5.5, so nothing remains.
    const Case cases[] = {
        {"past the soldier's arm and chest", &soldier, 100.0f, kAllLayers, "Crate", 5.5f},
        {"past the arm alone: the chest belongs to the soldier, not to the arm", &arm, 100.0f, kAllLayers, "Chest",
         3.0f},
        {"skipping an object behind the others changes nothing", &tieSecond, 100.0f, kAllLayers, "Arm", 1.5f},
        {"without the crate's layer: the older of two at the same distance", &soldier, 100.0f,
         kAllLayers & ~layerBit(9), "TieFirst", 8.5f},
        {"nothing but the soldier within reach", &soldier, 5.0f, kAllLayers, nullptr, 0.0f},
    };
    std::vector<RaycastHit> all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RaycastHit hit;
        // The direction has length 2 on purpose. The reach and the distance must still be in world
        // units, or the results would differ from the unit ray below.
        const bool found = physics.raycastPast(*c.skipped, {0, 0, 0}, {0, 0, 2}, c.reach, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        // The same as the first of every hit that is not the skipped object's.
        physics.raycastAll({0, 0, 0}, {0, 0, 1}, c.reach, c.mask, all);
        // Works out the expected answer the long way: take every hit, then drop the skipped object
        // and its descendants. What remains keeps raycastAll()'s order, by distance and then
        // creation, so its first entry is the one raycastPast() must give.
        std::erase_if(all, [&](const RaycastHit& h) {
            return h.gameObject == c.skipped || h.gameObject->isDescendantOf(*c.skipped);
        });
        // Both ways must agree on whether there is a hit, which also guarantees that front() below
        // has an element.
        ASSERT_EQ(all.empty(), !found);
        if (!found) {
            continue;
        }
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, all.front().collider);
        EXPECT_NEAR(hit.distance, c.distance, kEps);
        expectNear(hit.point, {0, 0, c.distance});
        expectNear(hit.normal, {0, 0, -1});
        // The chest is the only object here with a body; a hit on the arm or on a box must report
        // none.
        EXPECT_EQ(hit.rigidbody, hit.gameObject == &chest ? rb : nullptr);
    }
}

TEST_F(QueryTest, RaysSeeTriggersOnlyWhenAsked) {
    // The zone spans z = 3 to 7 and hides the wall, so a ray that counts triggers stops at 3 and
    // one that ignores them goes on to the wall.
    GameObject& zone = box("Zone", {0, 0, 5}, {4, 4, 4});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    box("Wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Zone");
    EXPECT_NEAR(hit.distance, 3.0f, kEps);
}

// Surface distances from the origin: InsideSphere and InsideBox contain it (0), Zone 1.3 (a trigger), OtherLayer
// 1.5 (layer 9), NearSphere 2, Crate 3, FarSphere 9 (outside the radius of 5).
TEST_F(QueryTest, OverlapSphereOrdersBySurfaceDistanceThenCreation) {
    // The creation order differs from the expected order on purpose: NearSphere is made first but
    // comes after the two shapes that contain the centre. Those two tie at distance 0, and
    // InsideSphere leads because it was made before InsideBox.
    sphere("NearSphere", {3, 0, 0}, 1.0f);
    sphere("InsideSphere", {0, 0.2f, 0}, 0.5f);
    box("Crate", {0, 0, 4}, {2, 2, 2});
    box("InsideBox", {0, 0, 0}, {1, 1, 1});
    sphere("FarSphere", {10, 0, 0}, 1.0f);
    sphere("OtherLayer", {0, 2, 0}, 0.5f, 9);
    GameObject& zone = box("Zone", {0, -1.8f, 0}, {1, 1, 1});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* c : found) {
            out.push_back(c->gameObject().name());
        }
        return out;
    };
    std::vector<Collider*> found;
    const LayerMask notNine = kAllLayers & ~layerBit(9);
    // Zone is left out as a trigger, OtherLayer by the mask and FarSphere by the radius, which
    // leaves four.
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 5.0f, notNine, found), 4);
    EXPECT_EQ(names(found), (std::vector<std::string>{"InsideSphere", "InsideBox", "NearSphere", "Crate"}));

    physics.overlapSphere({0, 0, 0}, 5.0f, kAllLayers, found, QueryTriggers::Collide);
    // The same query with triggers and layer 9 let in: both newcomers take their places by
    // distance, between the shapes at 0 and NearSphere at 2.
    EXPECT_EQ(names(found), (std::vector<std::string>{"InsideSphere", "InsideBox", "Zone", "OtherLayer",
                                                      "NearSphere", "Crate"}));

    // Just short of the crate, just reaching it.
    physics.overlapSphere({0, 0, 0}, 2.99f, notNine, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"InsideSphere", "InsideBox", "NearSphere"}));
    physics.overlapSphere({0, 0, 0}, 3.01f, notNine, found);
    EXPECT_EQ(found.size(), 4u);
}

TEST_F(QueryTest, SphereCastStopsWhereTheBallTouches) {
    box("Wall", {0, 0, 10}, {4, 4, 6});
    box("Around", {0, 0, 0}, {3, 3, 3});  // the cast starts inside it: not reported
    RaycastHit hit;
    ASSERT_TRUE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    // The distance is how far the ball's centre travels: the wall's face is at z = 7 and the
    // radius is 0.5, so it stops at 6.5. The hit point is on the wall itself, at 7. The tolerance
    // is ten times wider than for rays.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-2f);
    expectNear(hit.point, {0, 0, 7}, 1e-2f);
    expectNear(hit.normal, {0, 0, -1}, 1e-2f);
    // A ball wider than the gap beside the wall catches its edge; a thin one passes.
    EXPECT_TRUE(physics.sphereCast({2.3f, 0, 3}, 0.5f, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    // The wall ends at x = 2. Centred at x = 2.3, a ball of radius 0.5 reaches in to 1.8 and
    // catches it, while one of 0.2 reaches only 2.1. Starting at z = 3 keeps both clear of Around,
    // which ends at 1.5.
    EXPECT_FALSE(physics.sphereCast({2.3f, 0, 3}, 0.2f, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
}

TEST_F(QueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    GameObject& parent = world.createObject("Level");
    GameObject& wall = world.createObject("Wall", &parent);
    wall.addComponent<BoxCollider>()->setSize({4, 4, 1});
    wall.transform().setLocalPosition({0, 0, 10});
    // The last step until the layer change at the end. Each ray in between must pick up the moved
    // transforms or the new shape by itself.
    steps(1);

    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_NEAR(hit.distance, 9.5f, kEps);

    wall.transform().setPosition({0, 0, 6});  // the object itself
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_NEAR(hit.distance, 5.5f, kEps);

    parent.transform().setPosition({0, 0, 2});  // only its parent: the wall is now at z = 8
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_NEAR(hit.distance, 7.5f, kEps);

    // The parent's scale stretches both the wall's local offset and its thickness, so the near
    // face is at 20 - 1.5 = 18.5.
    parent.transform().setLocalScale({1, 1, 3});  // 3 thick, centred at 2 + 6 * 3 = 20
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_NEAR(hit.distance, 18.5f, kEps);

    // The parent's scale of 3 still applies to the new size: half of 9 before the centre at 20
    // gives 15.5.
    wall.getComponent<BoxCollider>()->setSize({4, 4, 3});  // a changed shape, 9 thick
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    EXPECT_NEAR(hit.distance, 15.5f, kEps);

    wall.setLayer(kIgnoreRaycastLayer);  // a changed layer counts from the next step
    steps(1);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
}

TEST_F(QueryTest, QueriesSeeBodiesMovedThroughAnAncestorOrAPart) {
    // Both rounds share one world, so the second rig stands at x = 20, out of the way of the first
    // one's pad, which is 2 wide.
    for (const bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic, placed by game code");
        // A rig whose arm carries a limb: a body with its solid part on a pad below it, as a ragdoll's limb is.
        const float x = kinematic ? 0.0f : 20.0f;
        GameObject& rig = world.createObject("Rig");
        rig.transform().setPosition({x, 0, 0});
        GameObject& arm = world.createObject("Arm", &rig);
        GameObject& limb = world.createObject("Limb", &arm);
        limb.transform().setLocalPosition({0, 0, 10});
        GameObject& pad = world.createObject("Pad", &limb);
        // The collider is on a child of the body's object, so its place depends on both the limb's
        // transform and the pad's own offset.
        pad.addComponent<BoxCollider>()->setSize({2, 2, 1});
        Rigidbody* rb = limb.addComponent<Rigidbody>();
        rb->setIsKinematic(kinematic);
        // Without this the dynamic limb would start to fall during the step below and blur the
        // distances.
        rb->setUseGravity(false);
        steps(1);
        const Vec3 origin{x, 0, 0};
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(origin, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
        EXPECT_NEAR(hit.distance, 9.5f, kEps);

        // The pad's centre is now at z = 2 + 10 = 12, its face at 11.5.
        rig.transform().setPosition({x, 0, 2});  // two levels above the body, nothing else moved
        ASSERT_TRUE(physics.raycast(origin, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
        EXPECT_NEAR(hit.distance, 11.5f, kEps);

        // The pad's centre moves to 12 - 3 = 9 while the body stays where it was, so checking the
        // body's own transform would not be enough.
        pad.transform().setLocalPosition({0, 0, -3});  // only the part, below the body
        ASSERT_TRUE(physics.raycast(origin, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
        EXPECT_NEAR(hit.distance, 8.5f, kEps);

        // Two ancestors change before one query: rig 0, arm 1, limb 10 and pad -3 add up to 8, so
        // the face is at 7.5.
        arm.transform().setLocalPosition({0, 0, 1});  // the arm and the rig above it, both since the last look
        rig.transform().setPosition({x, 0, 0});
        ASSERT_TRUE(physics.raycast(origin, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
        EXPECT_NEAR(hit.distance, 7.5f, kEps);
        EXPECT_EQ(hit.rigidbody, rb);
    }
}

TEST_F(QueryTest, HitsOnABodysPartsNameThePartAndTheBody) {
    GameObject& heli = world.createObject("Heli");
    heli.transform().setPosition({0, 0, 10});
    heli.addComponent<BoxCollider>()->setSize({2, 2, 2});
    GameObject& tail = world.createObject("Tail", &heli);
    tail.transform().setLocalPosition({0, 5, 0});
    tail.setLayer(9);
    tail.addComponent<SphereCollider>()->setRadius(1.0f);
    // The body is added after both colliders exist, so it has to take in the child's collider as
    // well as its own object's.
    Rigidbody* rb = heli.addComponent<Rigidbody>();
    rb->setIsKinematic(true);

    RaycastHit hit;
    // At y = 5 the ray passes above the heli's box and meets only the tail, whose front is at 10 -
    // 1 = 9. The hit names the child as the object and the parent's body as the rigidbody.
    ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, 0, 1}, 100.0f, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, &tail);
    EXPECT_EQ(hit.collider, tail.getComponent<SphereCollider>());
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 9.0f, kEps);
    // Each part keeps its own layer for rays.
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, 0, 1}, 100.0f, kAllLayers & ~layerBit(9), hit));
    // The same mask that hides the tail still finds the heli on layer 0, so the layer is judged
    // per collider and not per body.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers & ~layerBit(9), hit));
    EXPECT_EQ(hit.gameObject, &heli);
    EXPECT_NEAR(hit.distance, 9.0f, kEps);

    std::vector<Collider*> found;
    // The tail's surface is 1 from this centre, within 1.5, while the top of the heli's box is
    // more than 4 away.
    physics.overlapSphere({0, 5, 8}, 1.5f, kAllLayers, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], tail.getComponent<SphereCollider>());
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNotHit) {
    GameObject& wall = box("Wall", {0, 0, 10}, {4, 4, 1});
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    // Undone before the next way is tried, so that the miss after setActive(false) can only come
    // from the inactive object.
    wall.getComponent<BoxCollider>()->setEnabled(true);
    wall.setActive(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    wall.setActive(true);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    world.destroy(wall);
    // Destruction is not immediate, so a step has to run before the ray can be expected to miss.
    steps(1);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, CollidersMadeBeforeThePhysicsSystemJoinOnTheNextFrame) {
    // A second world beside the fixture's, whose Physics already exists; the last check depends on
    // this one being newer.
    World w;
    GameObject& wall = w.createObject("Wall");
    wall.transform().setPosition({0, 0, 10});
    wall.addComponent<BoxCollider>();
    Physics& p = w.addSystem<Physics>();
    // The wall was there before the system was added and is not known to it yet. One frame has to
    // run before queries see it.
    EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, 1}));
    w.stepFrames(1);
    EXPECT_TRUE(p.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(Physics::current(), &p);  // the newest world is the current one
}

TEST_F(QueryTest, ReflectedFieldsReachTheComponents) {
    struct Field {
        const char* type;
        const char* field;
    };
    // These strings are the lookup keys, so renaming a registered type or field fails here until
    // the table follows.
    const Field fields[] = {
        {"BoxCollider", "size"},           {"BoxCollider", "center"},          {"BoxCollider", "isTrigger"},
        {"SphereCollider", "radius"},      {"SphereCollider", "center"},       {"CapsuleCollider", "radius"},
        {"CapsuleCollider", "height"},     {"CapsuleCollider", "direction"},   {"Rigidbody", "mass"},
        {"Rigidbody", "isKinematic"},      {"Rigidbody", "useGravity"},        {"Rigidbody", "drag"},
        {"Rigidbody", "angularDrag"},      {"Rigidbody", "constraints"},       {"ConstantForce", "force"},
        {"ConstantForce", "relativeForce"}, {"ConstantForce", "torque"},       {"ConstantForce", "relativeTorque"},
        {"CharacterController", "radius"}, {"CharacterController", "height"}, {"CharacterController", "center"},
        {"CharacterController", "stepOffset"}, {"CharacterController", "slopeLimit"},
        {"CharacterController", "skinWidth"},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(std::string(f.type) + "." + f.field);
        const TypeInfo* type = Registry::instance().find(f.type);
        // Asserted, because the checks below go through the pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_NE(type->findField(f.field), nullptr);
        EXPECT_TRUE(type->create != nullptr);
    }

    // Setting a field by name changes what the simulation sees.
    GameObject& o = world.createObject("Wall");
    o.transform().setPosition({0, 0, 10});
    // The loop has already asserted that BoxCollider is registered, so the result of find() can be
    // dereferenced here.
    const TypeInfo& boxType = *Registry::instance().find("BoxCollider");
    // Adds the component through its reflected type alone, without naming the C++ class, the way
    // code that knows only the type's name has to.
    Component* c = o.addComponent(boxType.create(), boxType);
    ASSERT_TRUE(boxType.findField("size")->set(*c, Value(Vec3(4, 4, 4))));
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kDefaultRaycastMask, hit));
    // A size of 4 puts the near face at 10 - 2 = 8, so the value set by name has reached the
    // collision shape.
    EXPECT_NEAR(hit.distance, 8.0f, kEps);
    ASSERT_TRUE(boxType.findField("isTrigger")->set(*c, Value(true)));
    // Once it is a trigger, the same box no longer stops a ray that does not ask for triggers.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace
}  // namespace engine::test
