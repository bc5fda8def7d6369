// Building the navigation mesh: static colliders to triangles, triangles to Recast tiles on worker threads, and
// the cache of built tiles.

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include <sched.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavInternal.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Turns level colliders into Detour tile data and stores that data on disk. NavSystem::build calls
// gatherNavGeometry, names the cache file with navContentHash, and calls buildNavTiles only when
// no cached tiles load. There binTriangles deals the triangles out to tiles, and each tile passes
// through voxelise, polygonise and detourTile on whichever thread claims it. The threads only read
// the geometry and bins and write separate result slots, so they need no lock. The tile width is
// worked out in tileConfig, binTriangles and gridFor (NavSystem.cpp); the three must agree, or
// tiles would miss triangles or sit in the wrong place.
constexpr unsigned short kWalkFlag = 1;

void pushVertex(std::vector<float>& out, const Mat4& m, const Vec3& local) {
    const Vec4 w = m * Vec4(local, 1.0f);
    out.push_back(w.x);
    out.push_back(w.y);
    out.push_back(w.z);
}

// Colliders with a rigidbody are left out because they can move after the mesh is built, and
// triggers because they block nothing.
bool wantsCollider(const Collider& c, uint32_t layers) {
    if (!c.isActiveAndEnabled() || c.isTrigger() || c.attachedRigidbody() != nullptr) {
        return false;
    }
    if (dynamic_cast<const CharacterController*>(&c) != nullptr) {
        return false;
    }
    // One bit per layer: layer 3 is tested against 1 << 3 = 8.
    return (layers & (1u << static_cast<unsigned>(c.gameObject().layer()))) != 0;
}

// Walks the hierarchy depth first; an inactive object ends the walk there, so its children are
// left out with it.
void gatherObject(const GameObject& object, uint32_t layers, NavGeometry& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& comp : object.components()) {
        const auto* c = dynamic_cast<const Collider*>(comp.get());
        if (c == nullptr || !wantsCollider(*c, layers)) {
            continue;
        }
        const ShapeDesc s = c->shape();
        const Mat4 m = object.transform().localToWorldMatrix();
        if (s.kind == ShapeKind::Sphere) {
            out.addSphere(m, s.center, s.radius);
        } else if (s.kind == ShapeKind::Capsule) {
            // A capsule goes in as the box around it. Radius 0.5 and height 2 along axis 1 give
            // (1, 2, 1); a height below the diameter counts as the diameter, so the box never gets
            // flatter than the ball.
            Vec3 size(2.0f * s.radius);
            size[s.axis] = std::max(s.height, 2.0f * s.radius);
            out.addBox(m, s.center, size);
        } else {
            // Every other shape kind is taken as a box of its `size`.
            out.addBox(m, s.center, s.size);
        }
    }
    for (const auto& child : object.children()) {
        gatherObject(*child, layers, out);
    }
}

/// Recast settings for one tile, in voxels.
rcConfig tileConfig(const NavBuildSettings& s, const NavGeometry& g, int tx, int tz) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more able than the real one. With 0.3 cells both ways, height 2.0 becomes 7 voxels, climb
    // 0.4 becomes 1 and radius 0.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are counted in cells: islands under 64 cells are dropped, and regions under 400
    // are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit on vertices per polygon; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    // Whole cells only, so a tile can come out narrower than asked: 50 units at 0.3 is 166 cells,
    // or 49.8 units.
    cfg.tileSize = static_cast<int>(s.tileSize / s.cellSize);
    // Each tile also voxelises a margin of its neighbours' ground. Without it, erosion would treat
    // the tile's edge as a wall and open a gap along every seam.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    const float tileWorld = static_cast<float>(cfg.tileSize) * s.cellSize;
    const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
    cfg.bmin[0] = g.boundsMin.x + static_cast<float>(tx) * tileWorld - border;
    // The vertical range is that of the whole level, so all tiles count their height voxels from
    // the same base and match at the seams.
    cfg.bmin[1] = g.boundsMin.y;
    cfg.bmin[2] = g.boundsMin.z + static_cast<float>(tz) * tileWorld - border;
    cfg.bmax[0] = g.boundsMin.x + static_cast<float>(tx + 1) * tileWorld + border;
    cfg.bmax[1] = g.boundsMax.y;
    cfg.bmax[2] = g.boundsMin.z + static_cast<float>(tz + 1) * tileWorld + border;
    return cfg;
}

/// Recast's working data for one tile, freed on the way out whatever happens.
struct TileScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    std::vector<unsigned char> areas;
    ~TileScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

bool voxelise(rcContext& ctx, rcConfig& cfg, const NavGeometry& g, const std::vector<int>& tris, TileScratch& w) {
    if (!rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    const int nv = static_cast<int>(g.vertices.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);
    // Zero means not walkable. rcMarkWalkableTriangles raises only the triangles within the slope
    // limit; the steep ones are still rasterised, and so they block.
    w.areas.assign(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, tris.data(), nt, w.areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, tris.data(), w.areas.data(), nt, *w.solid,
                              cfg.walkableClimb)) {
        return false;
    }
    // The order matters: this filter can make spans walkable again (kerbs, low steps), while the
    // next two take away ledges and spots with too little headroom. Run last, it could bring back
    // ground they had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
    // Erosion pulls the walkable area in by the agent's radius, so that paths can later treat the
    // agent as a point and still clear the walls.
    return rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf) &&
           rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf);
}

// False means either a failed step or a tile with nothing to walk on; buildTile treats both as a
// tile to leave out.
bool polygonise(rcContext& ctx, const rcConfig& cfg, TileScratch& w) {
    if (w.chf->spanCount == 0) {
        return false;
    }
    // The distance field has to come first, since rcBuildRegions grows its regions from it.
    if (!rcBuildDistanceField(&ctx, *w.chf) ||
        !rcBuildRegions(&ctx, *w.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return false;
    }
    if (!rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours) ||
        w.contours->nconts == 0) {
        return false;
    }
    return rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.polys) && w.polys->npolys > 0 &&
           rcBuildPolyMeshDetail(&ctx, *w.polys, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                 *w.detail);
}

NavTileData detourTile(const rcConfig& cfg, const NavBuildSettings& s, TileScratch& w, int tx, int tz) {
    rcPolyMesh& pm = *w.polys;
    for (int i = 0; i < pm.npolys; ++i) {
        // The query filter in NavSystem accepts a polygon only if it has at least one flag set, so
        // a polygon left at 0 is never found or crossed.
        pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = w.detail->meshes;
    p.detailVerts = w.detail->verts;
    p.detailVertsCount = w.detail->nverts;
    p.detailTris = w.detail->tris;
    p.detailTriCount = w.detail->ntris;
    // These three are in world units, unlike the voxel counts in cfg. NavSystem reads the climb
    // back from the tile header in climbOf.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tx;
    // Detour's tile y runs along world z.
    p.tileY = tz;
    p.tileLayer = 0;
    // The polygon mesh's bounds are used instead of cfg's, because Recast has already taken the
    // border off them.
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    NavTileData tile{tx, tz, nullptr, 0};
    // On success the block comes from Detour's allocator and passes to the caller, which must
    // release it with dtFree or give it to the mesh.
    if (!dtCreateNavMeshData(&p, &tile.data, &tile.size)) {
        tile.data = nullptr;
        tile.size = 0;
    }
    return tile;
}

NavTileData buildTile(const NavGeometry& g, const NavBuildSettings& s, const std::vector<int>& tris, int tx,
                      int tz) {
    NavTileData none{tx, tz, nullptr, 0};
    if (tris.empty()) {
        return none;
    }
    // Each call has its own context, with logging and timers off, so threads share nothing here.
    rcContext ctx(false);
    rcConfig cfg = tileConfig(s, g, tx, tz);
    TileScratch w;
    if (!voxelise(ctx, cfg, g, tris, w) || !polygonise(ctx, cfg, w)) {
        return none;
    }
    return detourTile(cfg, s, w, tx, tz);
}

/// The triangles that reach into each tile (its border included).
std::vector<std::vector<int>> binTriangles(const NavGeometry& g, const NavBuildSettings& s, int tilesX,
                                           int tilesZ) {
    // Bins are stored row by row, tile (x, z) at z * tilesX + x; buildNavTiles undoes the same
    // formula.
    std::vector<std::vector<int>> bins(static_cast<size_t>(tilesX * tilesZ));
    const float tileWorld = std::floor(s.tileSize / s.cellSize) * s.cellSize;
    const float border = (std::ceil(s.agentRadius / s.cellSize) + 3.0f) * s.cellSize;
    const auto cell = [&](float v, float origin, int count) {
        // Clamping keeps triangles whose widened range runs past the grid in the outermost tiles
        // instead of indexing outside the bins.
        return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
    };
    for (size_t t = 0; t + 2 < g.triangles.size(); t += 3) {
        float lo[2] = {1e30f, 1e30f};
        float hi[2] = {-1e30f, -1e30f};
        for (size_t k = 0; k < 3; ++k) {
            const float* v = &g.vertices[static_cast<size_t>(g.triangles[t + k]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // The range is widened by the border, so a triangle also reaches tiles that see it only in
        // their margin. With tiles 10 wide and a border of 1, one spanning 10.2 to 10.8 gives 9.2
        // and 11.8, hence tiles 0 and 1.
        const int x0 = cell(lo[0] - border, g.boundsMin.x, tilesX);
        const int x1 = cell(hi[0] + border, g.boundsMin.x, tilesX);
        const int z0 = cell(lo[1] - border, g.boundsMin.z, tilesZ);
        const int z1 = cell(hi[1] + border, g.boundsMin.z, tilesZ);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                auto& bin = bins[static_cast<size_t>(z * tilesX + x)];
                bin.insert(bin.end(), &g.triangles[t], &g.triangles[t] + 3);
            }
        }
    }
    return bins;
}

/// The cores this process may run on (a run pinned to two cores builds on two threads).
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return CPU_COUNT(&set);
    }
    // May be 0 when the count is unknown; buildNavTiles raises it to 1.
    return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

void NavGeometry::addBox(const Mat4& m, const Vec3& center, const Vec3& size) {
    // Indices count from the vertices already present, so shapes can be appended in any sequence.
    const int base = static_cast<int>(vertices.size() / 3);
    const Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z. kFaces
        // depends on this numbering.
        const Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        pushVertex(vertices, m, center + corner);
    }
    // Faces wound counter-clockwise seen from outside, so the top reads as walkable ground (its normal is up).
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 2, 3}, {0, 3, 1},
                                          {4, 5, 7}, {4, 7, 6}, {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    for (const auto& f : kFaces) {
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
    }
}

void NavGeometry::addSphere(const Mat4& m, const Vec3& center, float radius) {
    // Eight rings of eight: enough for a boulder to block and a dome to walk on.
    constexpr int kRings = 8;
    constexpr int kSegments = 8;
    const int base = static_cast<int>(vertices.size() / 3);
    // Nine rows of vertices bound the eight bands. The first and last rows collapse onto the
    // poles, so half the triangles there have no area.
    for (int r = 0; r <= kRings; ++r) {
        const float phi = math::kPi * static_cast<float>(r) / kRings;
        for (int s = 0; s < kSegments; ++s) {
            const float theta = 2.0f * math::kPi * static_cast<float>(s) / kSegments;
            const Vec3 d(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            pushVertex(vertices, m, center + d * radius);
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int a = base + r * kSegments + s;
            // The modulo closes the ring: segment 7 joins back to segment 0.
            const int b = base + r * kSegments + (s + 1) % kSegments;
            const int c = a + kSegments;
            const int d = b + kSegments;
            triangles.insert(triangles.end(), {a, b, d, a, d, c});
        }
    }
}

// Must run after the last shape is added, since the tile grid and every tile's origin come from
// these bounds. With no vertices both corners become zero.
void NavGeometry::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.0f);
        return;
    }
    boundsMin = Vec3(vertices[0], vertices[1], vertices[2]);
    boundsMax = boundsMin;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vec3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
        boundsMin = glm::min(boundsMin, v);
        boundsMax = glm::max(boundsMax, v);
    }
}

NavGeometry gatherNavGeometry(World& world, uint32_t layers) {
    NavGeometry g;
    for (const auto& root : world.roots()) {
        if (!world.keptOnLoad(*root)) {  // the player and other travellers are not level geometry
            gatherObject(*root, layers, g);
        }
    }
    g.computeBounds();
    return g;
}

std::vector<NavTileData> buildNavTiles(const NavGeometry& g, const NavBuildSettings& s, int tilesX, int tilesZ) {
    const std::vector<std::vector<int>> bins = binTriangles(g, s, tilesX, tilesZ);
    // Sized up front so that no thread ever moves the vector while another writes to it.
    std::vector<NavTileData> built(bins.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic counter gives each index to exactly one thread, so slot i has a single writer
        // and a slow tile doesn't hold up the others.
        for (size_t i = next++; i < bins.size(); i = next++) {
            // With tilesX = 3, index 7 is tile (1, 2), and 2 * 3 + 1 gives 7 again.
            const int tx = static_cast<int>(i) % tilesX;
            const int tz = static_cast<int>(i) / tilesX;
            built[i] = buildTile(g, s, bins[i], tx, tz);
        }
    };
    const unsigned cores = std::max(1, std::min(8, usableCores()));
    // The calling thread works too, hence one less: 4 cores and 2 tiles start one helper. Both
    // counts are at least 1 (gridFor gives at least one tile), so the subtraction can't wrap below
    // zero.
    const size_t helpers = std::min<size_t>(cores, bins.size()) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    // All helpers must finish before the empty tiles are erased, because they write into `built`.
    for (std::thread& t : threads) {
        t.join();
    }
    built.erase(std::remove_if(built.begin(), built.end(), [](const NavTileData& t) { return t.data == nullptr; }),
                built.end());
    return built;
}

// Covers the seven settings the tile build reads, plus the geometry in gathering order. The layer
// mask counts only through the colliders it lets in.
uint64_t navContentHash(const NavGeometry& g, const NavBuildSettings& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    const float tuning[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb,
                            s.agentMaxSlope, s.tileSize};
    mix(tuning, sizeof tuning);
    mix(g.vertices.data(), g.vertices.size() * sizeof(float));
    mix(g.triangles.data(), g.triangles.size() * sizeof(int));
    return h;
}

namespace {
constexpr uint32_t kCacheMagic = 0x4e415643;  // "NAVC"
// Raise this when the file layout changes, and also when the constants in tileConfig do: the hash
// doesn't cover those, so old files would still be accepted under the same name.
constexpr uint32_t kCacheVersion = 1;
}  // namespace

// `tiles` must be empty on entry, since its final size is compared with the count in the file. On
// false it is empty again and its blocks are freed.
bool loadNavCache(const std::filesystem::path& file, std::vector<NavTileData>& tiles) {
    std::ifstream in(file, std::ios::binary);
    uint32_t head[3] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[0] != kCacheMagic || head[1] != kCacheVersion) {
        return false;
    }
    // 64 MiB. A larger or non-positive size is taken as damage before anything is allocated for
    // it.
    constexpr int kMaxTileBytes = 64 << 20;
    for (uint32_t i = 0; i < head[2]; ++i) {
        int32_t info[3] = {};
        if (!in.read(reinterpret_cast<char*>(info), sizeof info) || info[2] <= 0 || info[2] > kMaxTileBytes) {
            break;
        }
        // Detour's allocator is required because the mesh later frees these blocks itself
        // (DT_TILE_FREE_DATA).
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(info[2]), DT_ALLOC_PERM));
        if (data == nullptr || !in.read(reinterpret_cast<char*>(data), info[2])) {
            // Also reached with null when the allocation failed, which dtFree accepts.
            dtFree(data);
            break;
        }
        tiles.push_back(NavTileData{info[0], info[1], data, info[2]});
    }
    if (tiles.size() == head[2]) {
        return true;
    }
    for (NavTileData& t : tiles) {
        dtFree(t.data);
    }
    tiles.clear();
    return false;  // a short or damaged file: build afresh
}

// Errors are swallowed: without a cache file the next build only takes longer.
void saveNavCache(const std::filesystem::path& file, const std::vector<NavTileData>& tiles) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Beside the final file, so the rename stays within one filesystem and can replace the old
    // file in one step.
    const std::filesystem::path partial = file.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const uint32_t head[3] = {kCacheMagic, kCacheVersion, static_cast<uint32_t>(tiles.size())};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        for (const NavTileData& t : tiles) {
            // The same three fields, in the same order, that loadNavCache reads before each tile's
            // bytes.
            const int32_t info[3] = {t.x, t.z, t.size};
            out.write(reinterpret_cast<const char*>(info), sizeof info);
            out.write(reinterpret_cast<const char*>(t.data), t.size);
        }
        // A stream keeps its failed state, so one check here covers the writes above; returning
        // leaves an earlier cache file untouched.
        if (!out) {
            out.close();
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    std::filesystem::rename(partial, file, ec);  // a reader never sees half a file
}

}  // namespace engine
