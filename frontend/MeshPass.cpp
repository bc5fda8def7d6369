/*
 * Draws lit triangles with two builds of one shader pair, chosen per draw by whether the light
 * mask is zero. init() must succeed first, then prepareMesh() for each vertex array that meshes()
 * will draw; begin() opens a camera's drawing by loading the shared uniforms and the instance
 * buffer, and batch() and meshes() follow in any order. Both end up in use(), which binds a
 * program and loads lights only when the cached state differs from what the draw wants. That cache
 * mirrors GL state, so interrupt() has to follow other GL drawing before the next draw.
 */
#include "frontend/MeshPass.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/GlProgram.h"
#include "frontend/SceneShaders.h"

namespace engine {
namespace {

// The shaders' per-instance attribute locations (SceneShaders.h).
constexpr GLuint kModel = 3;        // four columns
constexpr GLuint kNormalMatrix = 7;  // three columns
constexpr GLuint kTint = 10;
constexpr GLuint kUnlit = 11;
// A batch of at most this many triangles is cheap enough to draw five times, split round its lights' reach.
constexpr int32_t kSplitTriangles = 2048;

void scissor(const PixelRect& r) { glScissor(r.x, r.y, r.w, r.h); }

/// Points the instance attributes at `first` in the bound instance buffer.
void pointInstances(size_t first) {
    // glVertexAttribPointer records the bound buffer and the offset in the bound vertex array, so
    // both must be bound before the call. Moving the base takes the place of a base-instance
    // argument, which GL 3.3 draws do not have: with first = 3 the attributes start 3 *
    // sizeof(MeshInstance) bytes in, and instance 0 of the draw reads element 3.
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    const size_t base = first * sizeof(MeshInstance);
    const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + c * sizeof(Vec4)));
    }
    for (GLuint c = 0; c < 3; ++c) {
        glVertexAttribPointer(kNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normals) + c * sizeof(glm::vec3)));
    }
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, tint)));
    glVertexAttribPointer(kUnlit, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, unlit)));
}

}  // namespace

struct MeshPass::Uniforms {
    GLint viewProj, cameraPosition, ambient, directionalCount, lightCount, lightPosition, lightColor, lightSpot,
        fogColor, fogDensitySquared;

    // Locations are known only after linking, so this takes a built program. A name the driver
    // dropped from one build gives -1, which glUniform calls ignore, so both builds can be loaded
    // by the same code.
    explicit Uniforms(const GlProgram& p)
        : viewProj(p.uniform("uViewProj")), cameraPosition(p.uniform("uCameraPosition")),
          ambient(p.uniform("uAmbient")), directionalCount(p.uniform("uDirectionalCount")),
          lightCount(p.uniform("uLightCount")), lightPosition(p.uniform("uLightPosition")),
          lightColor(p.uniform("uLightColor")), lightSpot(p.uniform("uLightSpot")), fogColor(p.uniform("uFogColor")),
          fogDensitySquared(p.uniform("uFogDensitySquared")) {}
};

struct MeshPass::Program {
    GlProgram gl;
    std::unique_ptr<Uniforms> u;
};

MeshPass::MeshPass() = default;

MeshPass::~MeshPass() {
    if (instanceBuffer_ != 0) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
}

bool MeshPass::init(std::string& error) {
    for (int pixelLights = 0; pixelLights < 2; ++pixelLights) {
        auto program = std::make_unique<Program>();
        // GLSL wants #version ahead of everything else, so the header, with the switch and the
        // light uniforms, goes before each stage's text.
        const std::string header = std::string("#version 330 core\nprecision highp float;\n#define PIXEL_LIGHTS ") +
                                   (pixelLights != 0 ? "1" : "0") + "\n" + shaders::kLightUniforms;
        if (!program->gl.build(header + shaders::kMeshVertex, header + shaders::kMeshFragment, error)) {
            return false;
        }
        program->u = std::make_unique<Uniforms>(program->gl);
        programs_[static_cast<size_t>(pixelLights)] = std::move(program);
    }
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void MeshPass::prepareMesh(uint32_t vao) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // These locations advance once per instance, not per vertex; the enabling and the divisor are
    // stored in the vertex array, so one call per mesh lasts.
    for (GLuint location = kModel; location <= kUnlit; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    pointInstances(0);
    glBindVertexArray(0);
}

// glUniform writes to the program in use, so the one that `u` was read from must be bound. The
// arrays go up whole, kMax entries each, whatever the count.
void MeshPass::loadLights(const Uniforms& u, const SceneLights& lights) {
    glUniform1i(u.directionalCount, lights.directional);
    glUniform1i(u.lightCount, lights.count);
    glUniform4fv(u.lightPosition, SceneLights::kMax, glm::value_ptr(lights.position[0]));
    glUniform4fv(u.lightColor, SceneLights::kMax, glm::value_ptr(lights.color[0]));
    glUniform4fv(u.lightSpot, SceneLights::kMax, glm::value_ptr(lights.spot[0]));
}

void MeshPass::begin(const Frame& frame, const SceneLights& lights, const std::vector<MeshInstance>& instances) {
    lights_ = &lights;
    viewProj_ = frame.viewProj;
    viewport_ = frame.viewport;
    for (const auto& program : programs_) {
        const Uniforms& u = *program->u;
        program->gl.use();
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
        glUniform3f(u.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform3f(u.fogColor, frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
        glUniform1f(u.fogDensitySquared, frame.fogDensity * frame.fogDensity);
    }
    // The vertex-lit build sums the directional lights only; the pixel-lit one is loaded per draw.
    programs_[0]->gl.use();
    loadLights(*programs_[0]->u, lights.only(0));
    current_ = 0;
    // The lights may be new ones, so a mask equal to the last camera's must not pass for loaded.
    loadedValid_ = false;
    batchAttributes_ = false;
    mirrored_ = false;
    glFrontFace(GL_CW);
    pixelLitDraws_ = 0;
    pixelLitArea_ = 0;
    if (instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    // The buffer at least doubles when it grows, so rising counts reallocate seldom: from room for
    // 100, 120 instances lead to 200.
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(instances.size(), 2 * instanceCapacity_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void MeshPass::interrupt() {
    // `loaded_` stays valid, since uniform values live in the program object and survive another
    // program being bound.
    current_ = -1;
    batchAttributes_ = false;
}

void MeshPass::use(uint32_t lights) {
    const int wanted = lights == 0 ? 0 : 1;
    Program& program = *programs_[static_cast<size_t>(wanted)];
    if (current_ != wanted) {
        program.gl.use();
        current_ = wanted;
    }
    if (wanted == 1) {
        ++pixelLitDraws_;
        if (!loadedValid_ || loaded_ != lights) {
            loadLights(*program.u, lights_->only(lights));
            loaded_ = lights;
            loadedValid_ = true;
        }
    }
}

void MeshPass::setFrontFace(bool mirrored) {
    if (mirrored != mirrored_) {
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        mirrored_ = mirrored;
    }
}

void MeshPass::batch(uint32_t vao, int32_t firstIndex, int32_t indexCount, uint32_t lights, const Vec3& centre,
                     float radius) {
    if (lights == 0) {
        drawBatch(vao, firstIndex, indexCount, lights);
        return;
    }
    const PixelRect own = sphereOnScreen(centre, radius, viewProj_, viewport_);
    const PixelRect reach = lights_->reachOnScreen(lights, viewProj_, viewport_).intersect(own);
    // The limit is 6144 indices. Splitting goes ahead only while the lights cover at most half of
    // the batch's rectangle: with 100 x 100 pixels for the batch and 40 x 50 for the lights, 2 *
    // 2000 is not over 10000, so it is split.
    if (indexCount > 3 * kSplitTriangles || 2 * reach.area() > own.area()) {
        pixelLitArea_ += own.area();
        drawBatch(vao, firstIndex, indexCount, lights);  // too big, or not worth five draws
        return;
    }
    if (!reach.empty()) {
        pixelLitArea_ += reach.area();
        scissor(reach);
        drawBatch(vao, firstIndex, indexCount, lights);
    }
    // Round the lights' rectangle within the batch's own: the bands below and above it, left and right of it.
    const PixelRect& o = own;
    const int top = reach.y + reach.h, right = reach.x + reach.w;
    // With the batch at (0, 0, 100, 100) and the lights at (30, 20, 40, 50) the bands are (0, 0,
    // 100, 20), (0, 70, 100, 30), (0, 20, 30, 50) and (70, 20, 30, 50). They neither overlap nor
    // leave a gap, so no pixel falls to two of the five draws. An empty reach leaves the whole
    // rectangle as one band.
    const PixelRect around[] = {
        reach.empty() ? o : PixelRect{o.x, o.y, o.w, reach.y - o.y},
        reach.empty() ? PixelRect{} : PixelRect{o.x, top, o.w, o.y + o.h - top},
        reach.empty() ? PixelRect{} : PixelRect{o.x, reach.y, reach.x - o.x, reach.h},
        reach.empty() ? PixelRect{} : PixelRect{right, reach.y, o.x + o.w - right, reach.h}};
    for (const PixelRect& band : around) {
        if (!band.empty()) {
            scissor(band);
            drawBatch(vao, firstIndex, indexCount, 0);
        }
    }
    // Later draws count on the camera's own scissor rectangle.
    scissor(viewport_);
}

void MeshPass::drawBatch(uint32_t vao, int32_t firstIndex, int32_t indexCount, uint32_t lights) {
    use(lights);
    if (!batchAttributes_) {
        // Baked geometry is in world space and carries its colour; unlit parts carry a zero normal instead.
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttrib4f(kModel + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                             c == 3 ? 1.0f : 0.0f);
        }
        for (GLuint c = 0; c < 3; ++c) {
            glVertexAttrib3f(kNormalMatrix + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f);
        }
        glVertexAttrib4f(kTint, 1.0f, 1.0f, 1.0f, 1.0f);
        glVertexAttrib1f(kUnlit, 0.0f);
        batchAttributes_ = true;
    }
    glBindVertexArray(vao);
    setFrontFace(false);  // baking wound mirrored objects back
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
}

void MeshPass::meshes(uint32_t vao, int32_t indexCount, int32_t first, int32_t count, bool mirrored,
                      uint32_t lights) {
    use(lights);
    glBindVertexArray(vao);
    // Per-mesh geometry has no colour array; the attribute's constant white lets the tint carry the colour.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The offsets stay in the vertex array, so each run sets them anew for its own first instance.
    pointInstances(static_cast<size_t>(first));
    setFrontFace(mirrored);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine
