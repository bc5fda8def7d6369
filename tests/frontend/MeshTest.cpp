// The primitive meshes: the sizes the content is authored against, and triangles that face out, since the
// renderer culls back faces and a mesh wound the wrong way shows its inside.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/Meshes.h"

namespace engine {
namespace {

// One primitive and the box it must fill. The box is centred on the origin, so halfExtent gives
// both its upper corner and, negated, its lower one.
struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    Vec3 halfExtent;
    bool closed;  // a solid: every triangle faces away from the centre
};

// Capsule and cylinder are two units tall, the others at most one. Plane and quad have an extent
// of zero on one axis, so the bounds check also proves them flat. They are not closed: the origin
// lies in their own plane, which leaves no outward side to test.
const ShapeCase kShapes[] = {
    {PrimitiveShape::Cube, "Cube", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveShape::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveShape::Plane, "Plane", {0.5f, 0.0f, 0.5f}, false},
    {PrimitiveShape::Quad, "Quad", {0.5f, 0.5f, 0.0f}, false},
};

TEST(PrimitiveMeshes, HaveTheirDocumentedSizeAndFaceOutwardsAtEitherDetail) {
    // Six shapes at three details make 18 cases. The loop keeps the vector returned by the lambda
    // alive until it ends.
    for (const auto& [c, detail] : [] {
             std::vector<std::pair<ShapeCase, MeshDetail>> all;
             for (const ShapeCase& shape : kShapes) {
                 all.emplace_back(shape, MeshDetail::Fine);
                 all.emplace_back(shape, MeshDetail::Coarse);
                 all.emplace_back(shape, MeshDetail::Far);
             }
             return all;
         }()) {
        SCOPED_TRACE(std::string(c.name) + " detail " + std::to_string(static_cast<int>(detail)));
        const MeshData mesh = buildPrimitive(c.shape, detail);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
        }
        int inward = 0;
        int againstNormals = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& cc = mesh.vertices[mesh.indices[i + 2]];
            // Points to the side from which a, b, c run in the front-facing order. Only its sign
            // against another vector is used, so it is not normalised.
            const Vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
            const Vec3 centroid = (a.position + b.position + cc.position) / 3.0f;
            // These solids are convex and centred on the origin, so the way from the origin to a
            // triangle's centroid leads outwards. A triangle without area gives zero and counts as
            // a failure.
            if (c.closed && glm::dot(face, centroid) <= 0.0f) {
                ++inward;
            }
            // This holds for the open shapes too: the winding must agree with the normals used for
            // lighting, or a visible face would be lit from behind.
            if (glm::dot(face, a.normal + b.normal + cc.normal) <= 0.0f) {
                ++againstNormals;
            }
        }
        // Counted rather than asserted per triangle, so a mesh wound the wrong way gives one
        // failure with a number.
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(againstNormals, 0);
    }
}

TEST(PrimitiveMeshes, CoarserRoundShapesCostAFractionOfTheFinerOnesAndFlatOnesTheSame) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const size_t fine = buildPrimitive(c.shape, MeshDetail::Fine).indices.size();
        const size_t coarse = buildPrimitive(c.shape, MeshDetail::Coarse).indices.size();
        const size_t far = buildPrimitive(c.shape, MeshDetail::Far).indices.size();
        const bool round = c.shape == PrimitiveShape::Sphere || c.shape == PrimitiveShape::Capsule ||
                           c.shape == PrimitiveShape::Cylinder;
        if (round) {
            // Half the finer cost at most, then two thirds of that: 600 indices allow 300 coarse
            // and 200 far.
            EXPECT_LE(coarse * 2, fine);
            EXPECT_LE(far * 3, coarse * 2);
        } else {
            // The cube belongs here as well: flat faces gain nothing from more triangles.
            EXPECT_EQ(coarse, fine);
            EXPECT_EQ(far, fine);
        }
    }
}

TEST(PrimitiveMeshes, OneSidedShapesFaceTheWayTheContentExpects) {
    // The plane is ground seen from above; the quad faces a camera that looks along +Z.
    EXPECT_EQ(buildPrimitive(PrimitiveShape::Plane).vertices.front().normal, Vec3(0.0f, 1.0f, 0.0f));
    // The normal points back at that camera, against its line of sight.
    EXPECT_EQ(buildPrimitive(PrimitiveShape::Quad).vertices.front().normal, Vec3(0.0f, 0.0f, -1.0f));
}

}  // namespace
}  // namespace engine
