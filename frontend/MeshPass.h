#pragma once
// The lit-mesh draw calls of one camera. Each batch or run of meshes goes out with the cheaper of the two builds
// of the mesh shaders that gives it its light: the vertex-lit one (ambient, directional light and fog) where no
// point or spot light reaches it, which is most of a scene, and the pixel-lit one, loaded with only the lights
// that do, where some reach it. Moving meshes of one shape and detail go out as one instanced call, each
// instance with its own pose and tint, so that a squad of soldiers built of primitives costs a few calls rather
// than a thousand. Program, light set and winding change only when a draw needs them changed.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/SceneLights.h"

namespace engine {

class GlProgram;

/// One moving mesh's attributes, as the mesh shaders read them per instance.
struct MeshInstance {
    Mat4 model{1.0f};
    glm::mat3 normals{1.0f};
    Color tint{};
    float unlit = 0.0f;
};

class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    /// Compiles both builds of the mesh shaders; false with the driver's reason.
    bool init(std::string& error);
    /// Readies a mesh's vertex array (positions and normals in locations 0 and 1) for instanced draws.
    void prepareMesh(uint32_t vao);

    struct Frame {
        Mat4 viewProj{1.0f};
        Vec3 cameraPosition{0.0f};
        Color ambient{};
        Color fogColor{};
        float fogDensity = 0.0f;  // 0: no fog
        PixelRect viewport;       // the camera's, also its scissor rectangle
    };
    /// Sets what every draw of the camera shares on both programs, and uploads the camera's mesh instances.
    /// `lights` must outlive the pass's draws.
    void begin(const Frame& frame, const SceneLights& lights, const std::vector<MeshInstance>& instances);
    /// Forgets which program is bound, after other drawing used GL.
    void interrupt();

    /// A range of the baked batches' index buffer (bound in `vao`), lit by the point lights of `lights` (a mask
    /// from SceneLights::reaching), bounded by the sphere at `centre`. A batch of few triangles (the ground's
    /// tiles, which cover much of the screen) that its lights reach in a small part of its rectangle on screen is
    /// shaded per pixel only inside the lights' rectangle and drawn vertex-lit around it.
    void batch(uint32_t vao, int32_t firstIndex, int32_t indexCount, uint32_t lights, const Vec3& centre,
               float radius);
    /// `count` instances of one mesh, from the `first` of begin()'s instances; `mirrored` when their poses turn
    /// the mesh inside out.
    void meshes(uint32_t vao, int32_t indexCount, int32_t first, int32_t count, bool mirrored, uint32_t lights);

    /// Draws that took the pixel-lit program since begin().
    int pixelLitDraws() const { return pixelLitDraws_; }
    /// Pixels of the screen rectangles of the batches shaded per pixel since begin(), at most.
    int64_t pixelLitArea() const { return pixelLitArea_; }

private:
    struct Uniforms;
    struct Program;
    void use(uint32_t lights);
    void drawBatch(uint32_t vao, int32_t firstIndex, int32_t indexCount, uint32_t lights);
    void setFrontFace(bool mirrored);
    static void loadLights(const Uniforms& u, const SceneLights& lights);

    std::array<std::unique_ptr<Program>, 2> programs_;  // vertex-lit, pixel-lit
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    const SceneLights* lights_ = nullptr;
    Mat4 viewProj_{1.0f};
    PixelRect viewport_;
    int current_ = -1;        // the program in use, -1: unknown
    uint32_t loaded_ = 0;     // the point lights the pixel-lit program holds
    bool loadedValid_ = false;
    bool batchAttributes_ = false;  // the constant attributes hold a batch's identity pose
    bool mirrored_ = false;
    int pixelLitDraws_ = 0;
    int64_t pixelLitArea_ = 0;
};

}  // namespace engine
