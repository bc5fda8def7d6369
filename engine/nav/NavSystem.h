#pragma once
// Navigation: the walkable surface of a scene and the agents that cross it.
//
// When a scene has loaded, the navigation system builds a navigation mesh from the scene's static colliders (those
// without a rigid body, not triggers) and keeps it until the next load. Agents (NavAgent) walk it together as one
// crowd that steers each of them around the others. A mesh built once is kept in the cache folder under a hash of
// the geometry and settings it came from, so a map that has not changed loads its mesh instead of building it.
//
//   NavSystem* nav = NavSystem::current();
//   Vec3 onMesh;
//   if (nav && nav->samplePosition(strollPoint, 5.0f, onMesh)) { agent->setDestination(onMesh); }

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class NavAgent;

/// What the mesh is built for: the size of the walkers and the detail of the voxel grid the surface comes from.
struct NavBuildSettings {
    float cellSize = 0.3f;       // horizontal voxel edge
    float cellHeight = 0.2f;     // vertical voxel edge
    float agentHeight = 1.8f;    // head room a walker needs
    float agentRadius = 0.4f;    // how far the mesh keeps from walls
    float agentMaxClimb = 0.45f; // a step a walker takes without jumping
    float agentMaxSlope = 45.0f; // degrees
    float tileSize = 48.0f;      // world units per tile edge (big maps build tile by tile, on every core)
    /// Layers whose static colliders make the ground and the walls.
    uint32_t layers = 0xFFFFFFFFu & ~(1u << 2);
};

/// Facts about the last build, for the log and tests.
struct NavBuildReport {
    int triangles = 0;       // input triangles from the colliders
    int tiles = 0;           // tiles that hold walkable polygons
    int polygons = 0;        // walkable polygons in the mesh
    double seconds = 0.0;    // wall time of the build (or of the cache load)
    bool fromCache = false;
};

class NavSystem final : public WorldSystem {
public:
    NavSystem();
    ~NavSystem() override;
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    /// The navigation of the current world; null when it has none.
    static NavSystem* current();

    NavBuildSettings settings;
    /// Where built meshes are kept by content hash; empty: no cache.
    std::filesystem::path cacheDir;

    /// Builds the mesh from the world's active static colliders now, replacing the old one. False (and no mesh)
    /// when there is nothing walkable.
    bool build(World& world);
    /// Forgets the mesh; agents stop where they are.
    void clear();
    bool hasMesh() const;
    const NavBuildReport& lastBuild() const { return report_; }
    /// Moves on with every new or cleared mesh.
    int meshGeneration() const;

    /// The point of the mesh nearest to `point` within `maxDistance` (measured in every direction). False when
    /// the mesh has no point that close.
    bool samplePosition(const Vec3& point, float maxDistance, Vec3& onMesh) const;
    /// A walkable path from `from` to `to` (both snapped to the mesh within a short reach), corners included.
    /// False when either end is off the mesh or they are not connected.
    bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

    /// The mesh's polygons as triangles (three points each), for the debug view. Rebuilt with the mesh.
    const std::vector<Vec3>& debugTriangles() const { return debugTriangles_; }
    /// Whether the frontend draws the mesh over the scene.
    bool showDebug = false;

    // --- the frame loop: agents move at the start of each physics step, so that the physics step (and every query
    // until the next) finds their bodies where they walked, and physics places each body once a frame: moved by
    // its walk and posed by its animation together. The crowd plans every other step, for two steps at once, and
    // the agents walk half of that plan at each step; a request (destination, stop, speed) made between is taken
    // up at the next plan, at most two steps later ---
    void beforeFixedUpdate(World& world, float step) override;

    /// Engine internals, shared by the navigation module's own code.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class NavAgent;

    void collectDebugTriangles();

    std::unique_ptr<Impl> impl_;
    NavBuildReport report_;
    std::vector<Vec3> debugTriangles_;
};

}  // namespace engine
