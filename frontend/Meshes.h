#pragma once
// The primitive meshes every MeshRenderer draws, built in code so that the game ships no model files.
//
// Sizes, centred on the object's origin: cube 1 x 1 x 1; sphere 1 across; capsule and cylinder 1 across and 2 tall
// along Y (the same as the capsule collider's defaults, so a body looks as wide as it collides); plane 1 x 1 on
// XZ facing +Y; quad 1 x 1 on XY facing -Z, so that it faces a camera looking along +Z. Triangles wind so that
// cross(b - a, c - a) points out of the surface.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three a triangle
};

MeshData buildPrimitive(PrimitiveShape shape);

}  // namespace engine
