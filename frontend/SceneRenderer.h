#pragma once
// Draws the 3D world: every active camera by depth (but those a later one paints over entirely), with its
// viewport, clear settings, culling mask and per-layer draw distances; lit, coloured primitive meshes with the
// scene's fog and ambient light; billboard particles.
//
// Static meshes (MeshRenderer::isStatic) are baked into world-space batches, one per layer and 25-unit cell, so
// that the range's scenery costs a few dozen draw calls (see StaticBatches.h for what is wider than a cell).
// Batches are rebuilt when the set of static renderers changes (a scene load) and keep the pose and colour the
// renderers had then. A batch is culled by its bounding sphere, against the frustum and the layer's draw
// distance, and the visible ones are drawn nearest first (by their far edge, the ground's tiles last). Moving
// meshes follow, one instanced call per run of a shape and detail (MeshPass). What stands farther than the
// scene's fog lets anything show through is not drawn: it would come out in the fog's colour exactly. Each batch
// and mesh is shaded per pixel only where a point or spot light reaches it. The sky is drawn after the opaque
// geometry, where nothing else was. Once warm, a frame allocates nothing: the draw lists are member vectors that
// keep their capacity.
//
// Round meshes have a fine, a coarse and a far level of detail (see Meshes.h), and every batch is baked at all
// three. What is near enough to look large on screen is drawn fine: within 30 units of a camera with a 60° field
// of view on a 720-pixel-tall viewport, farther for a narrower view (a scope) or a taller viewport, nearer for a
// smaller one; coarse within three times that, far beyond. A mesh smaller than a unit across switches as much
// nearer as it is smaller. An orthographic camera draws all fine or all coarse by how many pixels a unit covers.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"
#include "frontend/MeshPass.h"
#include "frontend/Meshes.h"
#include "frontend/SceneLights.h"
#include "frontend/StaticBatches.h"

namespace engine {

class GlProgram;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and uploads the primitive meshes; needs a current GL context. False with the reason.
    bool init(std::string& error);

    /// Draws the world's cameras into the bound framebuffer of `width` x `height` pixels. With no camera the
    /// frame is cleared to black.
    void draw(const World& world, int width, int height);

    /// Who draws the world's marks and the navigation debug view in each camera; null: nobody.
    void setWorldMarks(class WorldMarksRenderer* marks) { marksRenderer_ = marks; }

    struct Stats {
        int cameras = 0;        // drawn: not hidden under a later one
        int meshes = 0;         // dynamic meshes drawn, over all cameras
        int staticBatches = 0;  // batch cells drawn
        int particles = 0;
        int staticRebuilds = 0; // since start
        int coarse = 0;         // batches (with round meshes) and meshes drawn at coarse or far detail
        int marks = 0;          // world marks drawn, over all cameras
        int drawCalls = 0;      // batches and runs of instanced meshes
        int pixelLit = 0;       // draw calls shaded per pixel (a point or spot light reaches them)
        int64_t pixelLitArea = 0;  // screen pixels that batches shaded per pixel cover, at most
        int64_t triangles = 0;  // in the batches and meshes drawn
    };
    const Stats& stats() const { return stats_; }

    /// Seconds spent since start gathering the world's renderers (and baking batches) and culling them; the
    /// rest of draw() is submitting draw calls.
    struct Timing {
        double gatherSeconds = 0.0;
        double cullSeconds = 0.0;
    };
    const Timing& timing() const { return timing_; }

private:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        int32_t indexCount = 0;
        float radius = 1.0f;  // bounding sphere of the unit mesh
    };
    using Batch = StaticBatch;
    struct ParticleVertex {
        Vec3 position;
        Vec2 corner;   // -1..1 across the billboard
        Color color;
        float hardness;  // 0 a soft puff .. 1 a crisp disc
    };
    struct View;
    /// A batch or a mesh that a camera draws, as culling left it.
    struct Draw {
        const Batch* batch = nullptr;  // a batch, or null for a mesh
        MeshInstance instance;         // a mesh's
        float order = 0.0f;            // batches: the far edge's distance
        uint32_t vao = 0;
        int32_t indexCount = 0;
        int32_t firstIndex = 0;  // batches: into the index buffer; meshes: into the camera's instances
        uint32_t lights = 0;     // the point and spot lights that reach it (SceneLights::reaching)
        bool mirrored = false;
        bool coarse = false;
    };

    void collect(const World& world);
    void collectObject(const GameObject& object);
    bool hiddenByLaterCamera(size_t index) const;
    void drawCamera(const Camera& camera, int width, int height);
    void drawSky(const View& view);
    void cullBatches(const View& view);
    void cullMeshes(const View& view);
    void gatherInstances();
    void submit(const std::vector<Draw>& draws);
    void drawParticles(const View& view);
    void appendParticles(const ParticleSystem& system, const View& view);
    void rebuildStaticBatches();
    bool staticSetChanged() const;

    std::unique_ptr<GlProgram> skyProgram_, particleProgram_;
    std::unique_ptr<MeshPass> meshPass_;
    SceneLights lights_;  // the camera's, while it draws
    template <typename T>
    using PerShape = std::array<std::array<T, kMeshDetails>, 6>;  // [shape][detail]
    PerShape<GpuMesh> meshes_{};
    PrimitiveMeshes meshData_;  // CPU copies for baking
    uint32_t skyVao_ = 0;
    uint32_t batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    uint32_t particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;  // vertices the buffer holds

    // Gathered every frame; capacity is kept.
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> dynamic_;
    std::vector<MeshRenderer*> statics_;
    std::vector<MeshRenderer*> batchedStatics_;  // the set the batches were built from
    std::vector<Light*> allLights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<const Component*> marks_;
    class WorldMarksRenderer* marksRenderer_ = nullptr;
    const class NavSystem* nav_ = nullptr;
    std::vector<ParticleVertex> alphaParticles_, additiveParticles_;
    std::vector<Batch> batches_;
    std::vector<Draw> opaque_, seeThrough_;  // this camera's
    std::vector<MeshInstance> instances_;    // of its meshes, in the order they are drawn
    const RenderSettings* settings_ = nullptr;
    Stats stats_;
    Timing timing_;
};

}  // namespace engine
