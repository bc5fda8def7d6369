// The navigation mesh: built from the scene's static colliders at load, what it leaves out, nearest-point queries,
// paths round walls, and the cache of built meshes.

#include <fstream>

#include "NavFixture.h"

#include "engine/physics/Collider.h"

namespace engine::test {
namespace {

// Nothing has been built in this world before loadYard(), and NavTest sets no cache directory, so
// the report has to describe a fresh build.
TEST_F(NavTest, LoadingASceneBuildsItsMeshFromStaticGroundAndWalls) {
    loadYard();
    const NavBuildReport& report = nav->lastBuild();
    EXPECT_GT(report.polygons, 0);
    EXPECT_FALSE(report.fromCache);
    EXPECT_FALSE(nav->debugTriangles().empty());
    // The view is a flat vertex list, three entries to a triangle, so a remainder would mean a
    // cut-off triangle.
    EXPECT_EQ(nav->debugTriangles().size() % 3, 0u);
    // Every triangle of the debug view lies on the ground or on the tower's top.
    for (const Vec3& v : nav->debugTriangles()) {
        // Half a unit of slack on each level: a vertex at y = 7.6 counts as the tower's top, one
        // at y = 4 fails.
        EXPECT_TRUE(std::abs(v.y) < 0.5f || std::abs(v.y - 8.0f) < 0.5f) << v.y;
    }
}

TEST_F(NavTest, NearestMeshPointsAroundTheYard) {
    loadYard();
    struct Case {
        const char* label;
        Vec3 point;
        float reach;
        bool found;
        Vec3 near;      // where the answer lies (checked in the horizontal plane) when found
        float slack;
    };
    // The reach is a distance in space: from y = 6 the ground is 6 away, so a reach of 7 finds it
    // and a reach of 2 does not. In the wall row the slack of 0.8 round z = -0.75 rejects an
    // answer on the far side, as z = +0.75 would be 1.5 away.
    const Case cases[] = {
        {"on open ground", {3, 0, -6}, 1.0f, true, {3, 0, -6}, 0.3f},
        {"in the air above the ground drops onto it", {3, 6, -6}, 7.0f, true, {3, 0, -6}, 0.3f},
        {"too high for the reach", {3, 6, -6}, 2.0f, false, {}, 0.0f},
        {"under a dynamic crate: the crate is no obstacle", {-5, 0, -8}, 1.0f, true, {-5, 0, -8}, 0.3f},
        {"in a trigger volume: triggers block nothing", {5, 0, -8}, 1.0f, true, {5, 0, -8}, 0.3f},
        {"beyond the yard's edge", {40, 0, 0}, 5.0f, false, {}, 0.0f},
        {"inside a wall is pushed out of it", {-8, 0.2f, 0}, 2.0f, true, {-8, 0, -0.75f}, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A value no query in the yard would answer, so the check below can tell that a failed
        // query wrote nothing.
        Vec3 onMesh(-99.0f);
        ASSERT_EQ(nav->samplePosition(c.point, c.reach, onMesh), c.found);
        if (!c.found) {
            EXPECT_EQ(onMesh, Vec3(-99.0f));  // untouched
            continue;
        }
        // The distance ignores y, which is why the height gets its own check on the next line.
        EXPECT_LT(flatDistance(onMesh, c.near), c.slack + 1e-3f);
        EXPECT_NEAR(onMesh.y, 0.0f, 0.3f);
    }
    // A point inside the wall never answers inside it.
    Vec3 pushed;
    ASSERT_TRUE(nav->samplePosition({-8, 0.2f, 0}, 2.0f, pushed));
    // Stricter than the table row, whose slack reaches z = 0.05 and would therefore accept the
    // wall's own middle line. Here the answer must be more than 0.55 from z = 0, on either side.
    EXPECT_GT(std::abs(pushed.z), 0.25f + 0.3f);
}

// A ledge 3.8 high at the yard's east end: its walkable top starts at x = 12.9.
TEST_F(NavTest, NearestMeshPointsBesideALedge) {
    loadYard();
    GameObject& ledge = world.createObject("Ledge");
    // The box spans x = 12 to 16 and y = 0 to 3.8, so the walkable edge at 12.9 lies 0.9 in from
    // its face.
    ledge.transform().setPosition({14, 1.9f, -8});
    ledge.addComponent<BoxCollider>()->setSize({4, 3.8f, 8});
    // loadYard() built the mesh before the ledge existed, so only another build can take it in.
    ASSERT_TRUE(nav->build(world));
    struct Case {
        const char* label;
        Vec3 point;
        Vec3 near;  // where the answer lies
    };
    // From (9.8, 3.9) the ground is 3.9 below, but the edge is 3.1 across and 0.1 down, about 3.1
    // away. From (9.8, 1) the ground is 1 away and the edge about 4.2.
    const Case cases[] = {
        {"level with the top: its edge is nearer than the ground below", {9.8f, 3.9f, -8}, {12.9f, 3.8f, -8}},
        {"low down: the ground below is nearer than the edge", {9.8f, 1, -8}, {9.8f, 0, -8}},
        {"above the top", {14, 6, -8}, {14, 3.8f, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Vec3 onMesh;
        ASSERT_TRUE(nav->samplePosition(c.point, 30.0f, onMesh));
        EXPECT_NEAR(onMesh.y, c.near.y, 0.3f);
        EXPECT_LT(flatDistance(onMesh, c.near), 0.3f);
        // A destination snaps the same way.
        ASSERT_TRUE(walker().setDestination(c.point));
        // Compared exactly: the agent must arrive at the very point samplePosition() gave, not
        // merely one close to it.
        EXPECT_EQ(walker().destination(), onMesh);
    }
}

TEST_F(NavTest, PathsGoRoundTheWallThroughItsGap) {
    loadYard();
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->findPath({-6, 0, -10}, {-6, 0, 10}, corners));
    // Two corners would be a straight line from start to end; a detour needs at least one turn
    // between them.
    ASSERT_GE(corners.size(), 3u);
    float length = 0.0f;
    bool throughGap = false;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    for (const Vec3& c : corners) {
        throughGap = throughGap || (std::abs(c.z) < 1.0f && std::abs(c.x) < 2.0f);
    }
    EXPECT_TRUE(throughGap);
    // A route through the origin, for example, has two legs of sqrt(36 + 100), about 23.3 in all.
    EXPECT_GT(length, 22.0f);  // the straight line through the wall is 20
    EXPECT_FALSE(nav->findPath({-6, 0, -10}, {11, 8, 11}, corners)) << "the tower's top is out of reach";
}

TEST_F(NavTest, ObjectsKeptAcrossLoadsAndRemovedCollidersAreNotLevelGeometry) {
    GameObject& traveller = world.createObject("Traveller");
    traveller.transform().setPosition({-10, 1.0f, 10});
    traveller.addComponent<BoxCollider>()->setSize({4, 2, 4});
    // Marked before loadYard(), because the load both decides what survives and builds the mesh.
    // The box covers x = -12 to -8 and z = 8 to 12, so if it counted as an obstacle, a reach of
    // 0.5 from its middle would find no ground.
    world.keepOnLoad(traveller);
    loadYard();
    Vec3 onMesh;
    ASSERT_TRUE(nav->samplePosition({-10, 0, 10}, 0.5f, onMesh)) << "the kept object carved the mesh";
    // A wall taken out before the rebuild no longer blocks.
    world.findPath("Walls")->setActive(false);
    ASSERT_TRUE(nav->build(world));
    // With the wall standing, this spot was answered more than 0.55 away, so a reach of 0.3
    // succeeds only once the wall's hole has closed.
    ASSERT_TRUE(nav->samplePosition({-8, 0, 0}, 0.3f, onMesh));
}

TEST_F(NavTest, AWorldWithNothingWalkableHasNoMesh) {
    EXPECT_FALSE(nav->build(world));
    EXPECT_FALSE(nav->hasMesh());
    Vec3 onMesh;
    // The reach is large so that distance cannot be the reason for the failure.
    EXPECT_FALSE(nav->samplePosition({0, 0, 0}, 100.0f, onMesh));
    std::vector<Vec3> corners;
    EXPECT_FALSE(nav->findPath({0, 0, 0}, {1, 0, 1}, corners));
}

// Gives each test a cache directory of its own. It is set in the constructor, before a test calls
// loadYard(), so the very first build already uses it.
class NavCacheTest : public NavTest {
protected:
    NavCacheTest() {
        dir = std::filesystem::temp_directory_path() /
              ("ridgeshot-nav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an interrupted run would let the first build load from the cache and upset
        // the fromCache checks.
        std::filesystem::remove_all(dir);
        nav->cacheDir = dir;
    }
    ~NavCacheTest() override { std::filesystem::remove_all(dir); }

    // Returns the first entry met, and an empty path for an empty directory. The iteration order
    // is unspecified, so call it while the directory holds just one file. A directory that does
    // not exist makes the iterator throw.
    std::filesystem::path cacheFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            return entry.path();
        }
        return {};
    }

    std::filesystem::path dir;
};

TEST_F(NavCacheTest, ASecondBuildOfTheSameMapLoadsTheCachedMesh) {
    loadYard();
    const int polygons = nav->lastBuild().polygons;
    ASSERT_FALSE(cacheFile().empty());
    ASSERT_TRUE(nav->build(world));
    EXPECT_TRUE(nav->lastBuild().fromCache);
    EXPECT_EQ(nav->lastBuild().polygons, polygons);
    std::vector<Vec3> corners;
    EXPECT_TRUE(nav->findPath({-6, 0, -10}, {-6, 0, 10}, corners));
    // Changed geometry is another map: it builds afresh.
    world.findPath("Tower")->setActive(false);
    // Taking the tower out changes the static colliders, so the mesh stored for the full yard must
    // not be used.
    ASSERT_TRUE(nav->build(world));
    EXPECT_FALSE(nav->lastBuild().fromCache);
}

TEST_F(NavCacheTest, ADamagedCacheFileIsBuiltAgainNotTrusted) {
    loadYard();
    const std::filesystem::path file = cacheFile();
    const auto size = std::filesystem::file_size(file);
    // Both cuts need one type for the initializer list, hence uintmax_t{6}. The second round cuts
    // the file that the first round's build wrote again, so it relies on the size check at the end
    // of the loop.
    for (const auto cut : {size / 2, uintmax_t{6}}) {
        SCOPED_TRACE(cut);
        std::filesystem::resize_file(file, cut);
        ASSERT_TRUE(nav->build(world));
        EXPECT_FALSE(nav->lastBuild().fromCache);
        EXPECT_EQ(std::filesystem::file_size(file), size);  // and written whole again
    }
}

}  // namespace
}  // namespace engine::test
