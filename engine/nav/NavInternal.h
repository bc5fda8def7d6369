#pragma once
// Detour behind the navigation system: the mesh, its queries and the crowd. Only the navigation module's own .cpp
// files include this header.

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"

namespace engine {

/// Triangles of the walkable world, three indices each.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    void addBox(const Mat4& toWorld, const Vec3& center, const Vec3& size);
    void addSphere(const Mat4& toWorld, const Vec3& center, float radius);
    void computeBounds();
};

/// One built tile's Detour data (owned until the mesh takes it).
struct NavTileData {
    int x = 0;
    int z = 0;
    unsigned char* data = nullptr;
    int size = 0;
};

/// Gathers the static colliders of a world into triangles.
NavGeometry gatherNavGeometry(World& world, uint32_t layers);
/// Builds every tile of the geometry, on several threads. Tiles without walkable ground are left out.
std::vector<NavTileData> buildNavTiles(const NavGeometry& geometry, const NavBuildSettings& settings, int tilesX,
                                       int tilesZ);
/// A hash of what a mesh is built from, naming its cache file.
uint64_t navContentHash(const NavGeometry& geometry, const NavBuildSettings& settings);
bool loadNavCache(const std::filesystem::path& file, std::vector<NavTileData>& tiles);
void saveNavCache(const std::filesystem::path& file, const std::vector<NavTileData>& tiles);

struct NavSystem::Impl {
    ~Impl();
    void release();

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    int generation = 0;  // moves on with every new mesh
    bool strideOpen = false;  // the crowd planned two steps at the last one; agents walk the second now
    std::vector<NavAgent*> agents;  // enabled agents, on the crowd or waiting for a mesh

    /// The polygon nearest `point` within the box of half-extents `extents`; 0 when none.
    dtPolyRef nearest(const Vec3& point, const Vec3& extents, Vec3& onMesh) const;
    /// The same, searching the whole box at once.
    dtPolyRef nearestInBox(const Vec3& point, const Vec3& extents, Vec3& onMesh) const;
    /// How high a step the polygon's tile was built for.
    float climbOf(dtPolyRef ref) const;
};

inline const float* ptr(const Vec3& v) { return &v.x; }

}  // namespace engine
