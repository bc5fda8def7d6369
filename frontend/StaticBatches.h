#pragma once
// Scenery that never moves (MeshRenderer::isStatic), baked into world-space batches: one per layer and square
// cell of the ground, so that a map's scenery costs a few dozen draw calls and each cell is culled, coarsened and
// lit on its own. Plain data, no GL: the renderer uploads the result.
//
// A cube or plane wider than a cell (the ground, a river, a warehouse, a long fence) is cut along its faces into
// tiles of at most a cell, each baked into the cell it lies in, so that it is culled and lit tile by tile (a
// pick-up's glow lights the tiles round it, not the whole map's ground). Flat ones, no taller than kFlatHeight
// (ground, water, roads), go into the cell's "underlay" batch, drawn after the rest, so that they are shaded only
// where nothing stands on them; tall ones join the cell's own batch and hide what stands behind them. Any other
// mesh wider than a cell (a mountain) is a batch of its own, drawn after the rest.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"
#include "frontend/Meshes.h"

namespace engine {

struct BakedVertex {
    Vec3 position;
    Vec3 normal;  // zero for unlit geometry
    Color color;
};

struct StaticBatch {
    int layer = 0;
    bool underlay = false;  // drawn after the other batches
    Vec3 centre{0.0f};      // bounding sphere
    float radius = 0.0f;
    std::array<int32_t, kMeshDetails> firstIndex{};  // per detail, into BakedStatics::indices
    std::array<int32_t, kMeshDetails> indexCount{};
};

struct BakedStatics {
    std::vector<BakedVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<StaticBatch> batches;
};

constexpr float kFlatHeight = 1.5f;

/// The primitive meshes by [shape][detail], as the renderer draws them.
using PrimitiveMeshes = std::array<std::array<MeshData, kMeshDetails>, 6>;

/// Bakes `renderers` (with their pose and colour as they are now) into batches of cells `cell` units wide. The
/// same input gives the same batches in the same order.
BakedStatics bakeStatics(const std::vector<MeshRenderer*>& renderers, const PrimitiveMeshes& meshes,
                         float cell = 25.0f);

}  // namespace engine
