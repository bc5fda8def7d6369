// Baking the scenery: what is wider than a cell is cut into tiles that keep its surface and face out, each in
// the cell it lies in; small meshes share their cell's batch; a wide round mesh stands alone; and a scene bakes
// the same every time.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "frontend/StaticBatches.h"

namespace engine {
namespace {

// Bakes small sets of static renderers with bakeStatics and checks the geometry that comes back.
// The fixture builds the primitive table before each test, and scenery() puts an object in the
// world and its renderer in the list that is the bake's real input. The batches hold no geometry
// themselves: each gives a first index and a count per detail into index and vertex arrays shared
// by the whole bake, so the tests walk those ranges to reach the triangles.
constexpr float kCell = 25.0f;

class StaticBatchesTest : public ::testing::Test {
protected:
    // The table is addressed by enum value, shape first and then detail, so both enums have to
    // count up from zero without gaps for the casts to name the right primitive.
    void SetUp() override {
        registerRenderTypes();
        for (size_t shape = 0; shape < meshes.size(); ++shape) {
            for (size_t detail = 0; detail < kMeshDetails; ++detail) {
                meshes[shape][detail] = buildPrimitive(static_cast<PrimitiveShape>(shape), static_cast<MeshDetail>(detail));
            }
        }
    }
    // The object is created without a parent, so its local scale is also its world size. Only the
    // renderers list decides what gets baked; the world merely owns the objects.
    MeshRenderer& scenery(PrimitiveShape shape, Vec3 position, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
        GameObject& o = world.createObject("Scenery");
        o.transform().setPosition(position);
        o.transform().setLocalScale(scale);
        o.transform().setEulerAngles(euler);
        auto* m = o.addComponent<MeshRenderer>();
        m->shape = shape;
        m->isStatic = true;
        renderers.push_back(m);
        return *m;
    }
    World world;
    PrimitiveMeshes meshes;
    std::vector<MeshRenderer*> renderers;
};

// The result points to the side from which the winding is counter-clockwise, and its length is
// twice the triangle's area. i must be the first index of a triangle, so callers step by three.
Vec3 triangleCross(const BakedStatics& b, size_t i) {
    const Vec3& p0 = b.vertices[b.indices[i]].position;
    const Vec3& p1 = b.vertices[b.indices[i + 1]].position;
    const Vec3& p2 = b.vertices[b.indices[i + 2]].position;
    return glm::cross(p1 - p0, p2 - p0);
}

TEST_F(StaticBatchesTest, AWideGroundIsCutIntoCellTilesThatKeepItsSurfaceAndFaceOut) {
    struct Case {
        const char* what;
        Vec3 scale;
        Vec3 euler;
        PrimitiveShape shape;
        float topArea;  // of the faces that look up
        bool flat;      // drawn after the rest
    };
    const Case cases[] = {
        {"a ground slab", {100.0f, 1.0f, 100.0f}, {0.0f, 0.0f, 0.0f}, PrimitiveShape::Cube, 100.0f * 100.0f, true},
        {"mirrored", {-100.0f, 1.0f, 60.0f}, {0.0f, 0.0f, 0.0f}, PrimitiveShape::Cube, 100.0f * 60.0f, true},
        {"turned", {80.0f, 1.0f, 30.0f}, {0.0f, 30.0f, 0.0f}, PrimitiveShape::Cube, 80.0f * 30.0f, true},
        {"a plane", {70.0f, 1.0f, 70.0f}, {0.0f, 0.0f, 0.0f}, PrimitiveShape::Plane, 70.0f * 70.0f, true},
        {"a warehouse", {60.0f, 8.0f, 30.0f}, {0.0f, 0.0f, 0.0f}, PrimitiveShape::Cube, 60.0f * 30.0f, false},
        {"a tilted ramp", {60.0f, 1.0f, 30.0f}, {20.0f, 0.0f, 0.0f}, PrimitiveShape::Cube, 60.0f * 30.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects of earlier cases stay in the world, but emptying the list keeps them out of this
        // bake.
        renderers.clear();
        // The offset keeps edges away from cell borders: the 100 wide slab runs from x = -47 to
        // 53, touching cells -2 to 2 with only part of the outer ones.
        scenery(c.shape, {3.0f, -0.5f, 7.0f}, c.scale, c.euler);
        const BakedStatics baked = bakeStatics(renderers, meshes, kCell);
        // Even the small footprints touch more than four cells: the warehouse spans x -27 to 33
        // and z -8 to 22, four columns by two rows.
        ASSERT_GT(baked.batches.size(), 4u);
        float up = 0.0f;
        for (const StaticBatch& batch : baked.batches) {
            EXPECT_EQ(batch.underlay, c.flat);
            EXPECT_EQ(batch.indexCount[0], batch.indexCount[1]) << "flat: the same at both details";
            std::set<std::pair<int, int>> cells;
            const auto first = static_cast<size_t>(batch.firstIndex[0]);
            // A tile is two triangles, so six consecutive indices. This relies on the bake writing
            // each tile's indices together, with corners 0 and 2 on the diagonal.
            for (size_t i = first; i < first + static_cast<size_t>(batch.indexCount[0]); i += 6) {
                const auto corner = [&](size_t k) { return baked.vertices[baked.indices[i + k]].position; };
                const Vec3 middle = 0.5f * (corner(0) + corner(2));  // a tile's triangles share its diagonal
                // Rounding down rather than toward zero matters left of the origin: x = -3 belongs
                // to cell -1, while a plain cast would put it in cell 0 beside x = 3.
                cells.insert({static_cast<int>(std::floor(middle.x / kCell)), static_cast<int>(std::floor(middle.z / kCell))});
                EXPECT_LE(glm::distance(corner(0), corner(1)), kCell + 1e-3f) << "a tile is no wider than a cell";
                EXPECT_LE(glm::distance(corner(1), corner(2)), kCell + 1e-3f);
            }
            EXPECT_EQ(cells.size(), 1u) << "every tile of a batch lies in its cell";
            for (size_t i = first; i < first + static_cast<size_t>(batch.indexCount[0]); i += 3) {
                const Vec3 n = triangleCross(baked, i);
                // A negative scale on one axis turns the winding over, so the mirrored slab passes
                // only if the bake turns it back. A triangle without area fails too, as its
                // product is zero.
                EXPECT_GT(glm::dot(n, baked.vertices[baked.indices[i]].normal), 0.0f) << "faces out";
                // The ramp's top, tilted by 20 degrees, has a normal with y = 0.94 and still
                // counts, while its sides reach at most 0.34.
                if (baked.vertices[baked.indices[i]].normal.y > 0.9f) {
                    up += 0.5f * glm::length(n);
                }
            }
        }
        // One percent of the slab is 100 square units, so losing or doubling a single full tile of
        // 625 would show.
        EXPECT_NEAR(up, c.topArea, 0.01f * c.topArea);
    }
}

TEST_F(StaticBatchesTest, SmallMeshesShareTheirCellAndAWideRoundOneStandsAloneDrawnAfter) {
    for (const float x : {1.0f, 5.0f, 9.0f}) {
        scenery(PrimitiveShape::Cube, {x, 0.5f, 3.0f}, Vec3(1.0f));
    }
    scenery(PrimitiveShape::Cube, {30.0f, 0.5f, 3.0f}, Vec3(1.0f));                     // the next cell
    scenery(PrimitiveShape::Sphere, {200.0f, 20.0f, 200.0f}, {150.0f, 80.0f, 100.0f});  // a mountain
    const BakedStatics baked = bakeStatics(renderers, meshes, kCell);
    // One batch for the three cubes in cell 0, one for the cube at x = 30 in cell 1, and one for
    // the sphere.
    ASSERT_EQ(baked.batches.size(), 3u);
    const int cube = static_cast<int>(meshes[0][0].indices.size());
    int alone = 0;
    for (const StaticBatch& b : baked.batches) {
        if (b.underlay) {
            ++alone;
            EXPECT_GT(b.indexCount[0], b.indexCount[1]) << "the mountain is round: coarser far off";
            EXPECT_NEAR(b.centre.x, 200.0f, 0.5f);
        } else {
            // Either the three cubes merged or the single neighbour; a count of two cubes would
            // mean the cell had been split.
            EXPECT_TRUE(b.indexCount[0] == 3 * cube || b.indexCount[0] == cube) << b.indexCount[0];
        }
    }
    EXPECT_EQ(alone, 1);
}

TEST_F(StaticBatchesTest, TheSameSceneryBakesTheSameEveryTime) {
    scenery(PrimitiveShape::Cube, {0.0f, -0.5f, 0.0f}, {120.0f, 1.0f, 90.0f});
    // Twelve round meshes spread from x = -50 to 49 mix cell sharing with the cut slab, so the
    // order of batches and tiles is put to the test as well.
    for (int i = 0; i < 12; ++i) {
        scenery(i % 2 == 0 ? PrimitiveShape::Sphere : PrimitiveShape::Cylinder,
                {-50.0f + 9.0f * static_cast<float>(i), 2.0f, 13.0f * static_cast<float>(i % 5)}, Vec3(2.0f));
    }
    const BakedStatics a = bakeStatics(renderers, meshes, kCell);
    const BakedStatics b = bakeStatics(renderers, meshes, kCell);
    ASSERT_EQ(a.batches.size(), b.batches.size());
    EXPECT_EQ(a.indices, b.indices);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        // Exact comparison, with no tolerance: the same input must give the same floats in the
        // same order. The size check above keeps the index within both arrays.
        ASSERT_EQ(a.vertices[i].position, b.vertices[i].position) << i;
    }
}

}  // namespace
}  // namespace engine
