#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavInternal.h"

namespace engine {

namespace {

constexpr int kMaxCrowdAgents = 256;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxSearchNodes = 4096;
/// The box nearest() looks in first (half extents).
const Vec3 kFirstLook(2.0f, 4.0f, 2.0f);
// The avoidance the agents steer with (NavAgent's obstacleAvoidanceType): velocities sampled on 7 directions in 2
// rings, refined twice. The crowd's own default refines five times, which cost a battle of thirty walkers more
// than all their path following, for a steering no one can tell apart.
constexpr int kAvoidanceQuality = 3;
constexpr unsigned char kAvoidanceRefinements = 2;
// The crowd plans every other physics step, two steps' walk at a time (25 times a second); agents walk the plan a
// step at a time, so every body still moves every step. Planning is most of what the walkers cost, and a walker
// turns, brakes and steers round others within 40 ms instead of 20 ms, which no one sees.
constexpr int kCrowdStride = 2;

int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) {
        ++bits;
    }
    return bits;
}

}  // namespace

NavSystem::Impl::~Impl() { release(); }

void NavSystem::Impl::release() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
}

dtPolyRef NavSystem::Impl::nearest(const Vec3& point, const Vec3& extents, Vec3& onMesh) const {
    if (query == nullptr) {
        return 0;
    }
    // A wide search weighs every polygon in its box, and most points asked about (a soldier's destination, where
    // an enemy stands) lie on the mesh or close to it. A first look in a small box gives the wide search's answer
    // whenever what it finds lies nearer than the small box's half width: nothing nearer can be outside it. (A
    // polygon right below or above the point counts from its climb height on, which the box's height allows for.)
    if (glm::all(glm::greaterThanEqual(extents, kFirstLook)) && extents != kFirstLook) {
        Vec3 found;
        const dtPolyRef ref = nearestInBox(point, kFirstLook, found);
        if (ref != 0 && glm::distance(found, point) < kFirstLook.x && climbOf(ref) <= kFirstLook.y - kFirstLook.x) {
            onMesh = found;
            return ref;
        }
    }
    return nearestInBox(point, extents, onMesh);
}

dtPolyRef NavSystem::Impl::nearestInBox(const Vec3& point, const Vec3& extents, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    float found[3] = {point.x, point.y, point.z};
    if (dtStatusFailed(query->findNearestPoly(ptr(point), ptr(extents), &filter, &ref, found)) || ref == 0) {
        return 0;
    }
    onMesh = Vec3(found[0], found[1], found[2]);
    return ref;
}

float NavSystem::Impl::climbOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) || tile->header == nullptr) {
        return std::numeric_limits<float>::infinity();
    }
    return tile->header->walkableClimb;
}

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(0xffff);
    impl_->filter.setExcludeFlags(0);
}

NavSystem::~NavSystem() {
    for (NavAgent* agent : impl_->agents) {
        agent->crowdIndex_ = -1;
        agent->nav_ = nullptr;
    }
}

NavSystem* NavSystem::current() {
    World* w = World::current();
    return w != nullptr ? w->system<NavSystem>() : nullptr;
}

bool NavSystem::hasMesh() const { return impl_->mesh != nullptr; }

int NavSystem::meshGeneration() const { return impl_->generation; }

void NavSystem::clear() {
    for (NavAgent* agent : impl_->agents) {
        agent->crowdIndex_ = -1;
    }
    impl_->release();
    impl_->strideOpen = false;
    ++impl_->generation;
    debugTriangles_.clear();
    report_ = NavBuildReport{};
}

namespace {

/// The mesh's tiled layout over the geometry's bounds.
struct TileGrid {
    int tilesX = 1;
    int tilesZ = 1;
    float tileWorld = 1.0f;
};

TileGrid gridFor(const NavGeometry& g, const NavBuildSettings& s) {
    TileGrid grid;
    grid.tileWorld = std::floor(s.tileSize / s.cellSize) * s.cellSize;
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((g.boundsMax.x - g.boundsMin.x) / grid.tileWorld)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((g.boundsMax.z - g.boundsMin.z) / grid.tileWorld)));
    return grid;
}

void freeTiles(std::vector<NavTileData>& tiles) {
    for (NavTileData& t : tiles) {
        dtFree(t.data);
        t.data = nullptr;
    }
}

}  // namespace

bool NavSystem::build(World& world) {
    const auto started = std::chrono::steady_clock::now();
    clear();
    NavGeometry geometry = gatherNavGeometry(world, settings.layers);
    report_.triangles = geometry.triangleCount();
    if (geometry.triangles.empty()) {
        return false;
    }
    const TileGrid grid = gridFor(geometry, settings);
    const int tileCount = grid.tilesX * grid.tilesZ;
    const int tileBits = std::max(1, bitsFor(tileCount));
    if (tileBits > 14) {
        Log::error("navigation: the map needs {} tiles, more than a mesh holds; no navigation", tileCount);
        return false;
    }
    std::vector<NavTileData> tiles;
    std::filesystem::path cacheFile;
    if (!cacheDir.empty()) {
        char name[40];
        std::snprintf(name, sizeof name, "navmesh-%016llx.bin",
                      static_cast<unsigned long long>(navContentHash(geometry, settings)));
        cacheFile = cacheDir / name;
        report_.fromCache = loadNavCache(cacheFile, tiles);
    }
    if (!report_.fromCache) {
        tiles = buildNavTiles(geometry, settings, grid.tilesX, grid.tilesZ);
        if (!cacheFile.empty() && !tiles.empty()) {
            saveNavCache(cacheFile, tiles);
        }
    }
    if (tiles.empty()) {
        return false;
    }
    dtNavMeshParams params{};
    params.orig[0] = geometry.boundsMin.x;
    params.orig[1] = geometry.boundsMin.y;
    params.orig[2] = geometry.boundsMin.z;
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    Impl& in = *impl_;
    in.mesh = dtAllocNavMesh();
    if (in.mesh == nullptr || dtStatusFailed(in.mesh->init(&params))) {
        freeTiles(tiles);
        clear();
        return false;
    }
    for (NavTileData& t : tiles) {
        if (dtStatusFailed(in.mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(t.data);
            continue;
        }
        ++report_.tiles;
    }
    tiles.clear();  // the mesh owns the data now
    in.query = dtAllocNavMeshQuery();
    in.crowd = dtAllocCrowd();
    if (in.query == nullptr || dtStatusFailed(in.query->init(in.mesh, kMaxSearchNodes)) || in.crowd == nullptr ||
        !in.crowd->init(kMaxCrowdAgents, kMaxAgentRadius, in.mesh)) {
        clear();
        return false;
    }
    dtObstacleAvoidanceParams avoidance = *in.crowd->getObstacleAvoidanceParams(kAvoidanceQuality);
    avoidance.adaptiveDepth = kAvoidanceRefinements;
    in.crowd->setObstacleAvoidanceParams(kAvoidanceQuality, &avoidance);
    ++in.generation;
    collectDebugTriangles();
    report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::info("navigation: {} polygons in {} tiles from {} triangles in {:.3f} s{}", report_.polygons,
              report_.tiles, report_.triangles, report_.seconds, report_.fromCache ? " (cached)" : "");
    return true;
}

void NavSystem::collectDebugTriangles() {
    debugTriangles_.clear();
    report_.polygons = 0;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            ++report_.polygons;
            const dtPolyDetail& pd = tile->detailMeshes[p];
            for (int t = 0; t < pd.triCount; ++t) {
                const unsigned char* tri = &tile->detailTris[(pd.triBase + static_cast<unsigned>(t)) * 4];
                for (int k = 0; k < 3; ++k) {
                    const float* v = tri[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
                    debugTriangles_.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
}

bool NavSystem::samplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const {
    if (!hasMesh() || !(maxDistance > 0.0f)) {
        return false;
    }
    Vec3 found;
    if (impl_->nearest(point, Vec3(maxDistance), found) == 0 || glm::distance(found, point) > maxDistance) {
        return false;
    }
    onMesh = found;
    return true;
}

bool NavSystem::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    const Impl& in = *impl_;
    const Vec3 reach(2.0f, 4.0f, 2.0f);
    Vec3 start;
    Vec3 end;
    const dtPolyRef startRef = in.nearest(from, reach, start);
    const dtPolyRef endRef = in.nearest(to, reach, end);
    if (startRef == 0 || endRef == 0) {
        return false;
    }
    constexpr int kMaxPath = 256;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status = in.query->findPath(startRef, endRef, ptr(start), ptr(end), &in.filter, path, &count,
                                               kMaxPath);
    if (dtStatusFailed(status) || count == 0 || path[count - 1] != endRef) {
        return false;  // no path, or only part of the way
    }
    float straight[kMaxPath * 3];
    int cornerCount = 0;
    in.query->findStraightPath(ptr(start), ptr(end), path, count, straight, nullptr, nullptr, &cornerCount,
                               kMaxPath);
    for (int i = 0; i < cornerCount; ++i) {
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    return !corners.empty();
}

void NavSystem::beforeFixedUpdate(World& /*world*/, float step) {
    Impl& in = *impl_;
    if (in.crowd == nullptr) {
        return;
    }
    if (in.strideOpen) {
        in.strideOpen = false;
        for (NavAgent* agent : in.agents) {
            agent->finishStride(*this, step);
        }
        return;
    }
    for (NavAgent* agent : in.agents) {
        agent->beforeCrowd(*this);
    }
    in.crowd->update(step * kCrowdStride, nullptr);
    in.strideOpen = kCrowdStride > 1;
    for (NavAgent* agent : in.agents) {
        agent->afterCrowd(*this, step, kCrowdStride);
    }
}

}  // namespace engine
