#include "frontend/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

/// A flat four-cornered piece of a wide cube or plane, in world space, corners going round.
struct Tile {
    std::array<Vec3, 4> corners;
    Vec3 normal;  // zero when unlit
    Color color;
};

/// What goes into one batch: whole meshes and tiles.
struct Content {
    std::vector<const MeshRenderer*> renderers;
    std::vector<Tile> tiles;
};

// (layer, underlay, cell x or a sequence number, cell z); std::map keeps the batches in a fixed order.
using Key = std::tuple<int, int, int, int>;

float boundingRadius(const MeshData& mesh) {
    float r = 0.0f;
    for (const MeshVertex& v : mesh.vertices) {
        r = std::max(r, glm::length(v.position));
    }
    return r;
}

Key cellKey(int layer, bool underlay, const Vec3& p, float cell) {
    return {layer, underlay ? 1 : 0, static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.z / cell))};
}

/// Cuts face (centre `c`, half axes `u` and `v`, outward normal `n`, all local to the unit mesh) of `r` into tiles
/// no longer than `cell` along either edge, each in the content of the cell it lies in.
void cutFace(const MeshRenderer& r, const Mat4& model, const glm::mat3& normals, Vec3 c, Vec3 u, Vec3 v, Vec3 n,
             float cell, bool underlay, std::map<Key, Content>& out) {
    const auto pieces = [&](const Vec3& half) {
        const float length = 2.0f * glm::length(Vec3(model * Vec4(half, 0.0f)));
        return std::max(1, static_cast<int>(std::ceil(length / cell)));
    };
    const int nu = pieces(u), nv = pieces(v);
    const Vec3 normal = r.unlit ? Vec3(0.0f) : math::normalized(normals * n);
    const auto at = [&](int i, int j) {
        const float a = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(nu);
        const float b = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(nv);
        return Vec3(model * Vec4(c + a * u + b * v, 1.0f));
    };
    const Vec3 worldNormal = math::normalized(normals * n);
    for (int i = 0; i < nu; ++i) {
        for (int j = 0; j < nv; ++j) {
            Tile t{{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, normal, r.color};
            // Round the way that faces out of the surface (the transform may mirror it).
            if (glm::dot(math::cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]), worldNormal) < 0.0f) {
                std::swap(t.corners[1], t.corners[3]);
            }
            const Vec3 middle = 0.25f * (t.corners[0] + t.corners[1] + t.corners[2] + t.corners[3]);
            out[cellKey(r.gameObject().layer(), underlay, middle, cell)].tiles.push_back(t);
        }
    }
}

void cutIntoTiles(const MeshRenderer& r, float cell, std::map<Key, Content>& out) {
    const Mat4 model = r.transform().localToWorldMatrix();
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(model));
    // How tall it stands: the heights of the unit mesh's edges in the world, summed.
    float height = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        height += std::abs(model[axis][1]) * (r.shape == PrimitiveShape::Plane && axis == 1 ? 0.0f : 1.0f);
    }
    const bool underlay = height <= kFlatHeight;
    if (r.shape == PrimitiveShape::Plane) {
        cutFace(r, model, normals, Vec3(0.0f), {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f}, cell,
                underlay, out);
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            cutFace(r, model, normals, n * 0.5f, u, v, n, cell, underlay, out);
        }
    }
}

struct Baker {
    BakedStatics& out;
    Vec3 lo{1e30f}, hi{-1e30f};

    void vertex(const Vec3& p, const Vec3& n, const Color& c) {
        out.vertices.push_back({p, n, c});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void mesh(const MeshRenderer& r, const MeshData& mesh) {
        const Mat4 model = r.transform().localToWorldMatrix();
        const glm::mat3 normals = glm::inverseTranspose(glm::mat3(model));
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (const MeshVertex& v : mesh.vertices) {
            vertex(Vec3(model * Vec4(v.position, 1.0f)), r.unlit ? Vec3(0.0f) : math::normalized(normals * v.normal),
                   r.color);
        }
        // A mirrored object turns its triangles inside out; wind them back.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const auto& idx = mesh.indices;
        for (size_t i = 0; i < idx.size(); i += 3) {
            out.indices.insert(out.indices.end(), {base + idx[i], base + idx[mirrored ? i + 2 : i + 1],
                                                   base + idx[mirrored ? i + 1 : i + 2]});
        }
    }
    void tileVertices(const Tile& t) {
        for (const Vec3& p : t.corners) {
            vertex(p, t.normal, t.color);
        }
    }
    void tileIndices(uint32_t first, size_t tiles) {
        for (uint32_t base = first; base < first + 4 * tiles; base += 4) {
            out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
};

}  // namespace

BakedStatics bakeStatics(const std::vector<MeshRenderer*>& renderers, const PrimitiveMeshes& meshes, float cell) {
    std::map<Key, Content> cells;
    int alone = 0;
    for (const MeshRenderer* r : renderers) {
        const Transform& t = r->transform();
        const Vec3 s = t.lossyScale();
        const float radius = boundingRadius(meshes[static_cast<size_t>(r->shape)][0]) *
                             std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        const int layer = r->gameObject().layer();
        if (2.0f * radius <= cell) {
            cells[cellKey(layer, false, t.position(), cell)].renderers.push_back(r);
        } else if (r->shape == PrimitiveShape::Cube || r->shape == PrimitiveShape::Plane) {
            cutIntoTiles(*r, cell, cells);
        } else {
            // In a cell it would stretch the cell's bounds over the whole map, so that the cell was never culled
            // and always near enough for fine detail.
            cells[{layer, 2, std::numeric_limits<int>::min(), alone++}].renderers.push_back(r);
        }
    }
    BakedStatics out;
    for (const auto& [key, content] : cells) {
        StaticBatch batch;
        batch.layer = std::get<0>(key);
        batch.underlay = std::get<1>(key) != 0;
        Baker baker{out};
        const auto tileVertices = static_cast<uint32_t>(out.vertices.size());
        for (const Tile& t : content.tiles) {
            baker.tileVertices(t);  // flat: the same at every detail
        }
        for (size_t detail = 0; detail < kMeshDetails; ++detail) {
            batch.firstIndex[detail] = static_cast<int32_t>(out.indices.size());
            for (const MeshRenderer* r : content.renderers) {
                baker.mesh(*r, meshes[static_cast<size_t>(r->shape)][detail]);
            }
            baker.tileIndices(tileVertices, content.tiles.size());
            batch.indexCount[detail] = static_cast<int32_t>(out.indices.size()) - batch.firstIndex[detail];
        }
        batch.centre = (baker.lo + baker.hi) * 0.5f;
        batch.radius = glm::length(baker.hi - baker.lo) * 0.5f;
        out.batches.push_back(batch);
    }
    return out;
}

}  // namespace engine
