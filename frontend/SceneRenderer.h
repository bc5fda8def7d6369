#pragma once
// Draws the 3D world: every active camera by depth, with its viewport, clear settings, culling mask and per-layer
// draw distances; lit, coloured primitive meshes with the scene's fog and ambient light; billboard particles.
//
// Static meshes (MeshRenderer::isStatic) are baked into world-space batches, one per layer and 25-unit cell, so
// that the range's scenery costs a handful of draw calls; a mesh wider than a cell is a batch of its own. Batches
// are rebuilt when the set of static renderers changes (a scene load) and keep the pose and colour the renderers
// had then. A batch is culled by its bounding sphere, against the frustum and the layer's draw distance, and the
// visible ones are drawn nearest first (by their far edge, so the ground comes last). The sky is drawn after
// the opaque geometry, where nothing else was. Once warm, a frame allocates nothing: the draw lists are member
// vectors that keep their capacity.
//
// Round meshes have a fine and a coarse level of detail (see Meshes.h), and every batch is baked at both. What is
// near enough to look large on screen is drawn fine: within 30 units of a camera with a 60° field of view on a
// 720-pixel-tall viewport, farther for a narrower view (a scope) or a taller viewport, nearer for a smaller one.
// An orthographic camera draws all fine or all coarse by how many pixels a unit covers.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"
#include "frontend/Meshes.h"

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
        int cameras = 0;
        int meshes = 0;         // dynamic meshes drawn, over all cameras
        int staticBatches = 0;  // batch cells drawn
        int particles = 0;
        int staticRebuilds = 0; // since start
        int coarse = 0;         // batches and meshes drawn at coarse detail
        int marks = 0;          // world marks drawn, over all cameras
    };
    const Stats& stats() const { return stats_; }

private:
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        int32_t indexCount = 0;
        float radius = 1.0f;  // bounding sphere of the unit mesh
    };
    struct Batch {
        int layer = 0;
        Vec3 centre{0.0f};
        float radius = 0.0f;
        std::array<int32_t, kMeshDetails> firstIndex{};
        std::array<int32_t, kMeshDetails> indexCount{};
    };
    struct ParticleVertex {
        Vec3 position;
        Vec2 corner;   // -1..1 across the billboard
        Color color;
        float hardness;  // 0 a soft puff .. 1 a crisp disc
    };
    struct View;

    void collect(const World& world);
    void collectObject(const GameObject& object);
    void drawCamera(const Camera& camera, int width, int height);
    void drawSky(const View& view);
    static constexpr int kMaxLights = 8;  // as many as the mesh shaders take
    /// The lights a camera sees, in the order and form the mesh shaders take them.
    struct Lights {
        std::array<Vec4, kMaxLights> position{}, color{}, spot{};
        int count = 0;
        int directional = 0;  // the first `directional` of them
    };
    Lights gatherLights(const Camera& camera) const;
    void setLights(const Lights& lights);
    void drawMeshes(const View& view, bool transparent);
    void drawBatches(const View& view);
    void drawParticles(const View& view);
    void appendParticles(const ParticleSystem& system, const View& view);
    void rebuildStaticBatches();
    bool staticSetChanged() const;

    std::unique_ptr<GlProgram> vertexLitProgram_, pixelLitProgram_, skyProgram_, particleProgram_;
    GlProgram* meshProgram_ = nullptr;  // the camera's choice of the two above
    template <typename T>
    using PerShape = std::array<std::array<T, kMeshDetails>, 6>;  // [shape][detail]
    PerShape<GpuMesh> meshes_{};
    PerShape<MeshData> meshData_;  // CPU copies for baking
    uint32_t skyVao_ = 0;
    uint32_t batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    uint32_t particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;  // vertices the buffer holds

    // Gathered every frame; capacity is kept.
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> dynamic_;
    std::vector<MeshRenderer*> statics_;
    std::vector<MeshRenderer*> batchedStatics_;  // the set the batches were built from
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<const Component*> marks_;
    class WorldMarksRenderer* marksRenderer_ = nullptr;
    const class NavSystem* nav_ = nullptr;
    std::vector<ParticleVertex> alphaParticles_, additiveParticles_;
    std::vector<Batch> batches_;
    std::vector<std::pair<float, const Batch*>> visibleBatches_;  // this camera's, with their nearest distance
    const RenderSettings* settings_ = nullptr;
    Stats stats_;
};

}  // namespace engine
