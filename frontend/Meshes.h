#pragma once
// The primitive meshes every MeshRenderer draws, built in code so that the game ships no model files.
//
// Sizes, centred on the object's origin: cube 1 x 1 x 1; sphere 1 across; capsule and cylinder 1 across and 2 tall
// along Y (the same as the capsule collider's defaults, so a body looks as wide as it collides); plane 1 x 1 on
// XZ facing +Y; quad 1 x 1 on XY facing -Z, so that it faces a camera looking along +Z. Triangles wind so that
// cross(b - a, c - a) points out of the surface.
//
// Round shapes come at three levels of detail: the fine one for what is near or large on screen, the coarse one
// (about a quarter of the triangles) for what is farther, and the far one (eight sides round) for what is only a
// few pixels across, such as a distant soldier's hand; flat shapes are the same at all three.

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

enum class MeshDetail { Fine, Coarse, Far };
constexpr int kMeshDetails = 3;

MeshData buildPrimitive(PrimitiveShape shape, MeshDetail detail = MeshDetail::Fine);

}  // namespace engine
