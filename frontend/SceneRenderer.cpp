#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/nav/NavSystem.h"
#include "engine/render/WorldMarks.h"
#include "frontend/GlProgram.h"
#include "frontend/WorldMarksRenderer.h"
#include "frontend/Meshes.h"

namespace engine {
namespace {

constexpr float kBatchCell = 25.0f;
// Within this many units of a 60° camera on a 720-pixel-tall viewport, round meshes are drawn at fine detail.
constexpr float kFineWithin = 30.0f;
// ... when they are this big (bounding radius) or bigger; a smaller one, such as a soldier's hand, turns coarse
// as much nearer as it is smaller, where it is as small on screen as the big one at kFineWithin.
constexpr float kFineRadius = 1.0f;
constexpr float kReferenceHeight = 720.0f;
const float kReferenceHalfFovTan = std::tan(30.0f * math::kDegToRad);

// Lights come directional first. Directional lights have w = 0 in uLightPosition and hold the direction toward
// the light; point and spot lights hold their position with w = 1. uLightColor.a is the range; uLightSpot is the
// spot's direction and the cosine of its half angle (-2 for lights that are not spots).
//
// Ambient and directional light are summed per vertex: our faces are flat or gently curved, so that looks the same
// as per pixel at a fraction of the cost on a software rasteriser. Point and spot lights fall off across a face,
// so they are summed per pixel, in a second build of the shaders (PIXEL_LIGHTS 1) used only by cameras that see
// such a light: even a loop that never runs costs a software rasteriser dearly.
constexpr const char* kLightUniforms = R"(
uniform float uUnlit;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec3 uCameraPosition;
)";

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec3 vFromCamera;
out vec4 vColor;
#if PIXEL_LIGHTS
out vec3 vNormal;
out vec3 vLight;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = uNormalMatrix * aNormal;
    vec4 base = aColor * uColor;
    vec3 light = vec3(1.0);
    // Baked unlit geometry carries a zero normal.
    bool lit = uUnlit < 0.5 && dot(normal, normal) > 0.01;
    if (lit) {
        vec3 n = normalize(normal);
        light = uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i) {
            light += uLightColor[i].rgb * max(dot(n, uLightPosition[i].xyz), 0.0);
        }
    }
#if PIXEL_LIGHTS
    vNormal = lit ? normal : vec3(0.0);
    vLight = light;
    vColor = base;
#else
    vColor = vec4(base.rgb * light, base.a);
#endif
    vFromCamera = world.xyz - uCameraPosition;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vFromCamera;
in vec4 vColor;
#if PIXEL_LIGHTS
in vec3 vNormal;
in vec3 vLight;
#endif
uniform vec3 uFogColor;
uniform float uFogDensitySquared;
out vec4 fragColor;
void main() {
    vec3 rgb = vColor.rgb;
#if PIXEL_LIGHTS
    vec3 light = vLight;
    if (dot(vNormal, vNormal) > 0.01) {
        vec3 n = normalize(vNormal);
        vec3 world = vFromCamera + uCameraPosition;
        for (int i = uDirectionalCount; i < uLightCount; ++i) {
            vec3 toLight = uLightPosition[i].xyz - world;
            float d = length(toLight);
            toLight /= max(d, 1e-4);
            float k = clamp(1.0 - (d * d) / (uLightColor[i].a * uLightColor[i].a), 0.0, 1.0);
            float attenuation = k * k;
            if (uLightSpot[i].w > -1.5) {
                float c = dot(-toLight, uLightSpot[i].xyz);
                attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), c);
            }
            light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * attenuation;
        }
    }
    rgb *= light;
#endif
    // Exponential-squared fog, exp(-(density * distance)^2), with no square root.
    float clearness = exp(-uFogDensitySquared * dot(vFromCamera, vFromCamera));
    fragColor = vec4(mix(uFogColor, rgb, clearness), vColor.a);
}
)";

// A triangle that covers the viewport at the far plane, drawn after the opaque geometry so that only the pixels
// nothing covers are shaded. The view ray toward the far plane is affine across the screen, so each corner
// carries its ray and the interpolation is exact; the sky's colour follows the height of that ray.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float height = vRay.y * inversesqrt(dot(vRay, vRay));
    vec3 sky = mix(uHorizon, uZenith, sqrt(max(height, 0.0)));
    fragColor = vec4(height >= 0.0 ? sky : uHorizon * 0.85, 1.0);
}
)";

constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aHardness;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out vec4 vColor;
out float vHardness;
out float vDistance;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vHardness = aHardness;
    vDistance = length(aPosition - uCameraPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vHardness;
in float vDistance;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uAdditive;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float edge = mix(0.2, 0.95, vHardness);
    float alpha = vColor.a * (1.0 - smoothstep(edge, 1.0, r));
    if (alpha <= 0.003) {
        discard;
    }
    float fog = uFogDensity * vDistance;
    float clearness = exp(-fog * fog);
    // Glowing particles fade into fog; the others take its colour.
    vec3 rgb = uAdditive > 0.5 ? vColor.rgb * clearness : mix(uFogColor, vColor.rgb, clearness);
    fragColor = vec4(rgb, alpha);
}
)";

void uploadMat4(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

/// Planes of the view frustum, each as (normal, distance) with the inside positive.
struct Frustum {
    std::array<Vec4, 6> planes;

    explicit Frustum(const Mat4& m) {
        const Mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (Vec4& p : planes) {
            p /= glm::length(Vec3(p));
        }
    }
    bool sees(const Vec3& centre, float radius) const {
        return std::all_of(planes.begin(), planes.end(),
                           [&](const Vec4& p) { return glm::dot(Vec3(p), centre) + p.w >= -radius; });
    }
};

float boundingRadius(const MeshData& mesh) {
    float r = 0.0f;
    for (const MeshVertex& v : mesh.vertices) {
        r = std::max(r, glm::length(v.position));
    }
    return r;
}

/// How far from `camera`, on a viewport `height` pixels tall, round meshes are still drawn fine: a negative
/// reach draws everything coarse, an infinite one everything fine.
float fineReach(const Camera& camera, int height) {
    if (camera.orthographic) {
        // Pixels a unit covers, against those of the reference camera at the reference distance.
        const float unitPixels = static_cast<float>(height) / (2.0f * std::max(camera.orthographicSize, 1e-3f));
        const float referencePixels = kReferenceHeight / (2.0f * kFineWithin * kReferenceHalfFovTan);
        return unitPixels >= referencePixels ? std::numeric_limits<float>::infinity() : -1.0f;
    }
    const float halfFovTan = std::tan(0.5f * std::clamp(camera.fieldOfView, 0.01f, 179.0f) * math::kDegToRad);
    return kFineWithin * (kReferenceHalfFovTan / halfFovTan) * (static_cast<float>(height) / kReferenceHeight);
}

float largestScale(const Vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

/// How a particle of `look` shows at `t` (0 born .. 1 gone): its size factor, colour and crispness.
struct ParticleLookAt {
    float size;
    Color color;
    float hardness;
    bool additive;
};

ParticleLookAt lookAt(ParticleLook look, Color c, float t) {
    const float fade = 1.0f - t;
    switch (look) {
        case ParticleLook::Flash: return {1.0f + 0.5f * t, {c.r, c.g, c.b, c.a * fade * fade}, 0.3f, true};
        case ParticleLook::Blood: return {1.0f + t, {c.r, c.g, c.b, c.a * fade}, 0.7f, false};
        case ParticleLook::Sparks: return {1.0f - 0.6f * t, {c.r, c.g, c.b, c.a * fade}, 0.8f, true};
        case ParticleLook::Smoke: return {1.0f + 3.0f * t, {c.r, c.g, c.b, c.a * 0.55f * fade}, 0.0f, false};
        case ParticleLook::Snow: return {1.0f, {c.r, c.g, c.b, c.a * std::min(1.0f, 4.0f * fade)}, 0.75f, false};
        case ParticleLook::Fire:
            return {1.0f - 0.5f * t, {c.r, c.g * fade + 0.15f * t, c.b * fade, c.a * fade}, 0.2f, true};
        case ParticleLook::Coins: return {1.0f, {c.r, c.g, c.b, c.a}, 1.0f, false};
    }
    return {1.0f, c, 0.5f, false};
}

}  // namespace

struct SceneRenderer::View {
    const Camera* camera = nullptr;
    Mat4 viewProj{1.0f};
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Frustum frustum{Mat4(1.0f)};
    float fineReach = 0.0f;  // see fineReach()

    /// The detail of a mesh whose nearest point is `distance` away.
    size_t detail(float distance) const {
        return static_cast<size_t>(distance <= fineReach ? MeshDetail::Fine : MeshDetail::Coarse);
    }
    /// The detail of a mesh of bounding `radius` whose nearest point is `distance` away.
    size_t detail(float distance, float radius) const {
        return detail(distance / std::clamp(radius / kFineRadius, 1e-3f, 1.0f));
    }
};

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    for (const auto& details : meshes_) {
        for (const GpuMesh& m : details) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    }
    const GLuint arrays[] = {skyVao_, batchVao_, particleVao_};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {batchVbo_, batchIbo_, particleVbo_};
    glDeleteBuffers(3, buffers);
}

bool SceneRenderer::init(std::string& error) {
    vertexLitProgram_ = std::make_unique<GlProgram>();
    pixelLitProgram_ = std::make_unique<GlProgram>();
    skyProgram_ = std::make_unique<GlProgram>();
    particleProgram_ = std::make_unique<GlProgram>();
    const auto mesh = [](GlProgram& program, bool pixelLights, std::string& why) {
        const std::string header = std::string("#version 330 core\nprecision highp float;\n#define PIXEL_LIGHTS ") +
                                   (pixelLights ? "1" : "0") + "\n" + kLightUniforms;
        return program.build(header + kMeshVertex, header + kMeshFragment, why);
    };
    if (!mesh(*vertexLitProgram_, false, error) || !mesh(*pixelLitProgram_, true, error) ||
        !skyProgram_->build(kSkyVertex, kSkyFragment, error) ||
        !particleProgram_->build(kParticleVertex, kParticleFragment, error)) {
        error = "scene shaders: " + error;
        return false;
    }
    for (size_t shape = 0; shape < meshes_.size(); ++shape) {
        for (size_t detail = 0; detail < kMeshDetails; ++detail) {
            const MeshData& data = meshData_[shape][detail] =
                buildPrimitive(static_cast<PrimitiveShape>(shape), static_cast<MeshDetail>(detail));
            GpuMesh& m = meshes_[shape][detail];
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
            m.indexCount = static_cast<int32_t>(data.indices.size());
            // Both details share the fine mesh's bounds, so culling does not change with the detail.
            m.radius = boundingRadius(meshData_[shape][0]);
        }
    }
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchIbo_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ParticleVertex, hardness)));
    glBindVertexArray(0);
    return true;
}

// --- gathering ---

void SceneRenderer::collect(const World& world) {
    cameras_.clear();
    dynamic_.clear();
    statics_.clear();
    lights_.clear();
    particleSystems_.clear();
    marks_.clear();
    settings_ = nullptr;
    nav_ = world.system<NavSystem>();
    for (const auto& root : world.roots()) {
        collectObject(*root);
    }
    // Insertion sort by depth: stable, and it allocates nothing (there are a few cameras at most).
    for (size_t i = 1; i < cameras_.size(); ++i) {
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) {
            std::swap(cameras_[j - 1], cameras_[j]);
        }
    }
}

void SceneRenderer::collectObject(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        if (!component->enabled()) {
            continue;
        }
        Component* c = component.get();
        if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
            (mesh->isStatic ? statics_ : dynamic_).push_back(mesh);
        } else if (auto* camera = dynamic_cast<Camera*>(c)) {
            cameras_.push_back(camera);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            lights_.push_back(light);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            particleSystems_.push_back(particles);
        } else if (dynamic_cast<WorldSprite*>(c) != nullptr || dynamic_cast<WorldBar*>(c) != nullptr ||
                   dynamic_cast<WorldText*>(c) != nullptr) {
            marks_.push_back(c);
        } else if (auto* settings = dynamic_cast<RenderSettings*>(c); settings != nullptr && settings_ == nullptr) {
            settings_ = settings;
        }
    }
    for (const auto& child : object.children()) {
        collectObject(*child);
    }
}

// --- static batches ---

bool SceneRenderer::staticSetChanged() const { return statics_ != batchedStatics_; }

void SceneRenderer::rebuildStaticBatches() {
    struct BakedVertex {
        Vec3 position;
        Vec3 normal;
        Color color;
    };
    // Renderers grouped by (layer, cell); std::map keeps the batches in a fixed order from run to run. Anything
    // wider than a cell (the ground, a long berm) is a batch of its own: in a cell it would stretch the cell's
    // bounds over the whole map, so that the cell was never culled and always near enough for fine detail.
    std::map<std::tuple<int, int, int>, std::vector<const MeshRenderer*>> cells;
    int large = 0;
    for (const MeshRenderer* r : statics_) {
        const Transform& t = r->transform();
        const Vec3 p = t.position();
        const float radius = meshes_[static_cast<size_t>(r->shape)][0].radius * largestScale(t.lossyScale());
        const auto key = 2.0f * radius > kBatchCell
                             ? std::make_tuple(r->gameObject().layer(), std::numeric_limits<int>::min(), large++)
                             : std::make_tuple(r->gameObject().layer(), static_cast<int>(std::floor(p.x / kBatchCell)),
                                               static_cast<int>(std::floor(p.z / kBatchCell)));
        cells[key].push_back(r);
    }
    std::vector<BakedVertex> vertices;
    std::vector<uint32_t> indices;
    batches_.clear();
    for (const auto& [key, renderers] : cells) {
        Batch batch;
        batch.layer = std::get<0>(key);
        Vec3 lo(1e30f), hi(-1e30f);
        for (size_t detail = 0; detail < kMeshDetails; ++detail) {
            batch.firstIndex[detail] = static_cast<int32_t>(indices.size());
            for (const MeshRenderer* r : renderers) {
                const MeshData& mesh = meshData_[static_cast<size_t>(r->shape)][detail];
                const Mat4 model = r->transform().localToWorldMatrix();
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
                const auto base = static_cast<uint32_t>(vertices.size());
                for (const MeshVertex& v : mesh.vertices) {
                    const Vec3 p = Vec3(model * Vec4(v.position, 1.0f));
                    const Vec3 n = r->unlit ? Vec3(0.0f) : math::normalized(normalMatrix * v.normal);
                    vertices.push_back({p, n, r->color});
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                // A mirrored object turns its triangles inside out; wind them back.
                const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
                const auto& idx = mesh.indices;
                for (size_t i = 0; i < idx.size(); i += 3) {
                    indices.push_back(base + idx[i]);
                    indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
                    indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
                }
            }
            batch.indexCount[detail] = static_cast<int32_t>(indices.size()) - batch.firstIndex[detail];
        }
        batch.centre = (lo + hi) * 0.5f;
        batch.radius = glm::length(hi - lo) * 0.5f;
        batches_.push_back(batch);
    }
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(BakedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BakedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BakedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BakedVertex, color)));
    glBindVertexArray(0);
    batchedStatics_ = statics_;
    visibleBatches_.reserve(batches_.size());
    ++stats_.staticRebuilds;
}

// --- drawing ---

void SceneRenderer::draw(const World& world, int width, int height) {
    const int rebuilds = stats_.staticRebuilds;
    stats_ = Stats{};
    stats_.staticRebuilds = rebuilds;
    collect(world);
    if (staticSetChanged()) {
        rebuildStaticBatches();
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const Camera* camera : cameras_) {
        drawCamera(*camera, width, height);
        ++stats_.cameras;
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void SceneRenderer::drawCamera(const Camera& camera, int width, int height) {
    const Vec4& vp = camera.viewport;
    const int x = static_cast<int>(std::lround(math::clamp01(vp.x) * static_cast<float>(width)));
    const int y = static_cast<int>(std::lround(math::clamp01(vp.y) * static_cast<float>(height)));
    const int w = static_cast<int>(std::lround(math::clamp01(vp.z) * static_cast<float>(width)));
    const int h = static_cast<int>(std::lround(math::clamp01(vp.w) * static_cast<float>(height)));
    if (w <= 0 || h <= 0) {
        return;
    }
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    View view;
    view.camera = &camera;
    const Transform& t = camera.transform();
    view.position = t.position();
    const Quat rotation = t.rotation();
    view.right = rotation * math::kRight;
    view.up = rotation * math::kUp;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 projection =
        camera.orthographic
            ? glm::orthoLH_NO(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                              -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane,
                              camera.farClipPlane)
            : glm::perspectiveLH_NO(camera.fieldOfView * math::kDegToRad, aspect, camera.nearClipPlane,
                                    camera.farClipPlane);
    const Mat4 viewMatrix = glm::inverse(math::trs(view.position, rotation, Vec3(1.0f)));
    view.viewProj = projection * viewMatrix;
    view.frustum = Frustum(view.viewProj);
    view.fineReach = fineReach(camera, h);

    switch (camera.clearFlags) {
        case CameraClear::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;  // the sky follows the opaque geometry
        case CameraClear::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                         camera.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind outward in a left-handed world, which the projection's mirror turns clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    const Lights lights = gatherLights(camera);
    const bool pixelLights = lights.count > lights.directional;  // a point or spot light in view
    meshProgram_ = pixelLights ? pixelLitProgram_.get() : vertexLitProgram_.get();
    meshProgram_->use();
    uploadMat4(meshProgram_->uniform("uViewProj"), view.viewProj);
    glUniform3fv(meshProgram_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    setLights(lights);
    drawBatches(view);
    drawMeshes(view, false);
    if (camera.clearFlags == CameraClear::Skybox) {
        drawSky(view);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(view, true);
    drawParticles(view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (marksRenderer_ != nullptr) {
        const WorldMarksRenderer::CameraView marksView{&camera, view.viewProj, view.position, view.right, view.up, h};
        marksRenderer_->draw(marks_, nav_, marksView);
        stats_.marks += marksRenderer_->drawnLastCamera();
    }
}

void SceneRenderer::drawSky(const View& view) {
    const Color zenith = settings_ != nullptr ? settings_->skyColor : view.camera->backgroundColor;
    Color horizon{0.5f * (zenith.r + 1.0f), 0.5f * (zenith.g + 1.0f), 0.5f * (zenith.b + 1.0f), 1.0f};
    if (settings_ != nullptr && settings_->fog) {
        horizon = settings_->fogColor;
    }
    // Depth stays at the cleared far value; LEQUAL lets the sky through exactly where nothing was drawn.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram_->use();
    uploadMat4(skyProgram_->uniform("uInverseViewProj"), glm::inverse(view.viewProj));
    glUniform3fv(skyProgram_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3f(skyProgram_->uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(skyProgram_->uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    meshProgram_->use();
}

SceneRenderer::Lights SceneRenderer::gatherLights(const Camera& camera) const {
    Lights lights;
    int& count = lights.count;
    // Directional lights first (the vertex shader sums those), then point and spot lights (summed per pixel).
    for (const bool directionalPass : {true, false}) {
        for (const Light* light : lights_) {
            if (count == kMaxLights || (light->type == LightType::Directional) != directionalPass ||
                !camera.drawsLayer(light->gameObject().layer())) {
                continue;
            }
            const Transform& t = light->transform();
            const float intensity = light->intensity;
            lights.color[count] = Vec4(light->color.r * intensity, light->color.g * intensity,
                                       light->color.b * intensity, std::max(light->range, 0.01f));
            lights.spot[count] = Vec4(0.0f, 0.0f, 0.0f, -2.0f);
            if (directionalPass) {
                lights.position[count] = Vec4(-t.forward(), 0.0f);
                ++lights.directional;
            } else {
                lights.position[count] = Vec4(t.position(), 1.0f);
                if (light->type == LightType::Spot) {
                    lights.spot[count] = Vec4(t.forward(), std::cos(0.5f * light->spotAngle * math::kDegToRad));
                }
            }
            ++count;
        }
    }
    return lights;
}

void SceneRenderer::setLights(const Lights& lights) {
    const Color ambient = settings_ != nullptr ? settings_->ambientLight : Color{0.35f, 0.38f, 0.42f, 1.0f};
    const bool fog = settings_ != nullptr && settings_->fog;
    const Color fogColor = settings_ != nullptr ? settings_->fogColor : Color{};
    glUniform1i(meshProgram_->uniform("uDirectionalCount"), lights.directional);
    glUniform1i(meshProgram_->uniform("uLightCount"), lights.count);
    glUniform4fv(meshProgram_->uniform("uLightPosition"), kMaxLights, glm::value_ptr(lights.position[0]));
    glUniform4fv(meshProgram_->uniform("uLightColor"), kMaxLights, glm::value_ptr(lights.color[0]));
    glUniform4fv(meshProgram_->uniform("uLightSpot"), kMaxLights, glm::value_ptr(lights.spot[0]));
    glUniform3f(meshProgram_->uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(meshProgram_->uniform("uFogColor"), fogColor.r, fogColor.g, fogColor.b);
    const float density = fog ? settings_->fogDensity : 0.0f;
    glUniform1f(meshProgram_->uniform("uFogDensitySquared"), density * density);
}

void SceneRenderer::drawBatches(const View& view) {
    if (batches_.empty()) {
        return;
    }
    const Camera& camera = *view.camera;
    uploadMat4(meshProgram_->uniform("uModel"), Mat4(1.0f));
    const glm::mat3 identity(1.0f);
    glUniformMatrix3fv(meshProgram_->uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniform4f(meshProgram_->uniform("uColor"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1f(meshProgram_->uniform("uUnlit"), 0.0f);
    // Nearest first, so that what stands in front hides what is behind it before that is shaded. Batches are
    // ordered by their far edge: the ground, which spans the map, comes last and is shaded only where nothing
    // stands on it.
    visibleBatches_.clear();
    for (const Batch& b : batches_) {
        if (!camera.drawsLayer(b.layer) || !view.frustum.sees(b.centre, b.radius)) {
            continue;
        }
        const float nearest = glm::distance(b.centre, view.position) - b.radius;
        if (nearest <= camera.cullDistance(b.layer)) {
            visibleBatches_.emplace_back(nearest, &b);
        }
    }
    std::sort(visibleBatches_.begin(), visibleBatches_.end(), [](const auto& a, const auto& b) {
        return a.first + 2.0f * a.second->radius < b.first + 2.0f * b.second->radius;
    });
    glBindVertexArray(batchVao_);
    for (const auto& [nearest, batch] : visibleBatches_) {
        const Batch& b = *batch;
        const size_t detail = view.detail(nearest);
        glDrawElements(GL_TRIANGLES, b.indexCount[detail], GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex[detail]) * sizeof(uint32_t)));
        ++stats_.staticBatches;
        stats_.coarse += detail == static_cast<size_t>(MeshDetail::Coarse) ? 1 : 0;
    }
}

void SceneRenderer::drawMeshes(const View& view, bool transparent) {
    const Camera& camera = *view.camera;
    const GLint model = meshProgram_->uniform("uModel");
    const GLint normalMatrix = meshProgram_->uniform("uNormalMatrix");
    const GLint colorLocation = meshProgram_->uniform("uColor");
    const GLint unlit = meshProgram_->uniform("uUnlit");
    // Per-mesh geometry has no colour array; the attribute's constant white lets uColor carry the colour.
    glVertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
    for (const MeshRenderer* r : dynamic_) {
        if ((r->color.a < 0.999f) != transparent) {
            continue;
        }
        const int layer = r->gameObject().layer();
        if (!camera.drawsLayer(layer)) {
            continue;
        }
        const Transform& t = r->transform();
        const Mat4 m = t.localToWorldMatrix();
        const Vec3 position(m[3]);  // the same as t.position(), without a second walk up the tree
        const float distance = glm::distance(position, view.position);
        if (distance > camera.cullDistance(layer)) {
            continue;
        }
        const auto& details = meshes_[static_cast<size_t>(r->shape)];
        const float radius = details[0].radius * largestScale(t.lossyScale());
        if (!view.frustum.sees(position, radius)) {
            continue;
        }
        const size_t detail = view.detail(distance - radius, radius);
        const GpuMesh& mesh = details[detail];
        stats_.coarse += detail == static_cast<size_t>(MeshDetail::Coarse) ? 1 : 0;
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
        glFrontFace(glm::determinant(glm::mat3(m)) < 0.0f ? GL_CCW : GL_CW);
        uploadMat4(model, m);
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
        glUniform4f(colorLocation, r->color.r, r->color.g, r->color.b, r->color.a);
        glUniform1f(unlit, r->unlit ? 1.0f : 0.0f);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.meshes;
    }
    glFrontFace(GL_CW);
}

void SceneRenderer::appendParticles(const ParticleSystem& system, const View& view) {
    for (const ParticleSystem::Particle& p : system.particles()) {
        const float t = p.lifetime > 0.0f ? math::clamp01(p.age / p.lifetime) : 1.0f;
        const ParticleLookAt look = lookAt(system.look, system.startColor, t);
        const float half = 0.5f * p.size * look.size;
        const Vec3 r = view.right * half;
        const Vec3 u = view.up * half;
        auto& out = look.additive ? additiveParticles_ : alphaParticles_;
        const ParticleVertex corners[4] = {{p.position - r - u, {-1.0f, -1.0f}, look.color, look.hardness},
                                           {p.position + r - u, {1.0f, -1.0f}, look.color, look.hardness},
                                           {p.position + r + u, {1.0f, 1.0f}, look.color, look.hardness},
                                           {p.position - r + u, {-1.0f, 1.0f}, look.color, look.hardness}};
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            out.push_back(corners[i]);
        }
        ++stats_.particles;
    }
}

void SceneRenderer::drawParticles(const View& view) {
    alphaParticles_.clear();
    additiveParticles_.clear();
    const Camera& camera = *view.camera;
    for (const ParticleSystem* system : particleSystems_) {
        const int layer = system->gameObject().layer();
        if (!camera.drawsLayer(layer) || system->particles().empty()) {
            continue;
        }
        if (glm::distance(system->transform().position(), view.position) > camera.cullDistance(layer)) {
            continue;
        }
        appendParticles(*system, view);
    }
    const size_t total = alphaParticles_.size() + additiveParticles_.size();
    if (total == 0) {
        return;
    }
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    if (total > particleCapacity_) {
        particleCapacity_ = std::max(total, particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(alphaParticles_.size() * sizeof(ParticleVertex)),
                    alphaParticles_.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(alphaParticles_.size() * sizeof(ParticleVertex)),
                    static_cast<GLsizeiptr>(additiveParticles_.size() * sizeof(ParticleVertex)),
                    additiveParticles_.data());
    particleProgram_->use();
    uploadMat4(particleProgram_->uniform("uViewProj"), view.viewProj);
    glUniform3fv(particleProgram_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    const bool fog = settings_ != nullptr && settings_->fog;
    const Color fogColor = settings_ != nullptr ? settings_->fogColor : Color{};
    glUniform3f(particleProgram_->uniform("uFogColor"), fogColor.r, fogColor.g, fogColor.b);
    glUniform1f(particleProgram_->uniform("uFogDensity"), fog ? settings_->fogDensity : 0.0f);
    glDisable(GL_CULL_FACE);
    const GLint additive = particleProgram_->uniform("uAdditive");
    glUniform1f(additive, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(alphaParticles_.size()));
    glUniform1f(additive, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(alphaParticles_.size()),
                 static_cast<GLsizei>(additiveParticles_.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    meshProgram_->use();
}

}  // namespace engine
