/*
 * Draws a world through each of its cameras with OpenGL. Each draw call walks the object tree into
 * lists of plain pointers, bakes the static meshes again if their set changed, then handles the
 * cameras in order of depth. For one camera, culling fills the opaque and see-through lists with
 * detail levels and light masks, and the lists go to the mesh pass, with the sky between them and
 * particles and world marks after. The lists are members reused from camera to camera, so culling
 * must finish before anything is submitted, and init must have succeeded before the first draw.
 */
#include "frontend/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <tuple>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/nav/NavSystem.h"
#include "engine/render/WorldMarks.h"
#include "frontend/GlProgram.h"
#include "frontend/SceneLights.h"
#include "frontend/SceneShaders.h"
#include "frontend/WorldMarksRenderer.h"
#include "frontend/Meshes.h"

namespace engine {
namespace {

using namespace shaders;

constexpr float kBatchCell = 25.0f;
// Within this many units of a 60° camera on a 720-pixel-tall viewport, round meshes are drawn at fine detail.
constexpr float kFineWithin = 30.0f;
// ... when they are this big (bounding radius) or bigger; a smaller one, such as a soldier's hand, turns coarse
// as much nearer as it is smaller, where it is as small on screen as the big one at kFineWithin.
constexpr float kFineRadius = 1.0f;
// ... and coarse within this many times as far; beyond, a round mesh is a few pixels across and drawn far.
constexpr float kFarBeyond = 3.0f;
constexpr float kReferenceHeight = 720.0f;
// Half of the reference camera's 60 degrees.
const float kReferenceHalfFovTan = std::tan(30.0f * math::kDegToRad);

void uploadMat4(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

// Measured from the mesh's own origin, not its middle, so that the object's position can serve as
// the sphere's centre.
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
        // About 20.8 pixels a unit. On 720 pixels an orthographic size of 10 gives 36 and is drawn
        // fine, a size of 20 gives 18 and is not.
        const float referencePixels = kReferenceHeight / (2.0f * kFineWithin * kReferenceHalfFovTan);
        return unitPixels >= referencePixels ? std::numeric_limits<float>::infinity() : -1.0f;
    }
    const float halfFovTan = std::tan(0.5f * std::clamp(camera.fieldOfView, 0.01f, 179.0f) * math::kDegToRad);
    // A narrower view or a taller viewport enlarges things, so the reach grows with both: 30
    // degrees on 720 pixels gives about 65 units, on 1440 pixels about 129.
    return kFineWithin * (kReferenceHalfFovTan / halfFovTan) * (static_cast<float>(height) / kReferenceHeight);
}

// The largest axis keeps a scaled bounding sphere big enough; the absolute value covers mirrored
// objects, whose scale is negative.
float largestScale(const Vec3& s) { return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}); }

/// How a particle of `look` shows at `t` (0 born .. 1 gone): its size factor, colour and crispness.
struct ParticleLookAt {
    // Multiplies the particle's own size.
    float size;
    Color color;
    float hardness;
    // Chooses the list, and so the blending: added to the picture, or laid over it by alpha.
    bool additive;
};

// Works from t alone, so a particle stores no look of its own. Smoke at t = 0.5 is 2.5 times its
// size with 0.275 of its alpha. Snow keeps its full alpha until t = 0.75 and fades in the last
// quarter, while coins do not fade.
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
    // Reached only by a value that no case names.
    return {1.0f, c, 0.5f, false};
}

}  // namespace

// What one camera's drawing needs, worked out once in drawCamera and passed by reference to the
// culling, sky and particle steps.
struct SceneRenderer::View {
    const Camera* camera = nullptr;
    Mat4 viewProj{1.0f};
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    // Frustum has no default constructor; drawCamera replaces this one.
    Frustum frustum{Mat4(1.0f)};
    float fineReach = 0.0f;  // see fineReach()
    float fogReach = 0.0f;   // see fogHidesBeyond()

    /// The detail of a mesh whose nearest point is `distance` away.
    size_t detail(float distance) const {
        if (distance <= fineReach) {
            return static_cast<size_t>(MeshDetail::Fine);
        }
        // The first test matters for an orthographic camera's reach of -1: three times that is -3,
        // and without it every mesh in front would drop to far detail.
        const bool far = fineReach >= 0.0f && distance > kFarBeyond * fineReach;
        return static_cast<size_t>(far ? MeshDetail::Far : MeshDetail::Coarse);
    }
    /// The detail of a mesh of bounding `radius` whose nearest point is `distance` away.
    size_t detail(float distance, float radius) const {
        // Treats a small mesh as if it stood farther off: at distance 10 a radius of 0.25 counts
        // as 40 and turns coarse, where a radius of 1 stays fine. Above kFineRadius nothing
        // changes, and the lower clamp prevents a division by zero.
        return detail(distance / std::clamp(radius / kFineRadius, 1e-3f, 1.0f));
    }
};

SceneRenderer::SceneRenderer() = default;

// Needs the GL context that made these objects to be current still.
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
    meshPass_ = std::make_unique<MeshPass>();
    skyProgram_ = std::make_unique<GlProgram>();
    particleProgram_ = std::make_unique<GlProgram>();
    // Stops at the first program that fails, so the error keeps that one's message.
    if (!meshPass_->init(error) || !skyProgram_->build(kSkyVertex, kSkyFragment, error) ||
        !particleProgram_->build(kParticleVertex, kParticleFragment, error)) {
        error = "scene shaders: " + error;
        return false;
    }
    for (size_t shape = 0; shape < meshes_.size(); ++shape) {
        // Detail 0 has to be built first, since every detail takes its radius from it.
        for (size_t detail = 0; detail < kMeshDetails; ++detail) {
            // The vertices also stay in main memory, because rebuildStaticBatches bakes from them
            // whenever the static set changes.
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
            // The vertex array records this binding, so it must be the one bound here; drawing
            // later needs only the vertex array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
            meshPass_->prepareMesh(m.vao);
            m.indexCount = static_cast<int32_t>(data.indices.size());
            // All details share the fine mesh's bounds, so culling does not change with the detail.
            m.radius = boundingRadius(meshData_[shape][0]);
        }
    }
    // Holds no attributes: the sky is drawn from three vertices without a buffer, but GL's core
    // profile still wants a vertex array bound.
    glGenVertexArrays(1, &skyVao_);

    // Only named here; rebuildStaticBatches fills the buffers and sets the layout.
    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchIbo_);

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    // The layout refers to the buffer by name, so it stays valid when drawParticles gives that
    // buffer larger storage.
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
    // The lists hold pointers the world owns, good only until its objects change, so they are
    // refilled for every draw. Clearing a vector keeps its memory, which spares allocations once
    // the sizes settle.
    cameras_.clear();
    dynamic_.clear();
    statics_.clear();
    allLights_.clear();
    particleSystems_.clear();
    marks_.clear();
    settings_ = nullptr;
    nav_ = world.system<NavSystem>();
    for (const auto& root : world.roots()) {
        collectObject(*root);
    }
    // Insertion sort by depth: stable, and it allocates nothing (there are a few cameras at most).
    for (size_t i = 1; i < cameras_.size(); ++i) {
        // The strict comparison leaves cameras of equal depth in tree order, so the one found
        // later is drawn over the other.
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) {
            std::swap(cameras_[j - 1], cameras_[j]);
        }
    }
}

// Walks depth first, parents before children. An inactive object ends its whole branch here,
// whereas a disabled component is skipped alone.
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
            allLights_.push_back(light);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            particleSystems_.push_back(particles);
        } else if (dynamic_cast<WorldSprite*>(c) != nullptr || dynamic_cast<WorldBar*>(c) != nullptr ||
                   dynamic_cast<WorldText*>(c) != nullptr) {
            // Three unrelated types share this list, so they are kept as plain components for the
            // marks renderer to sort out.
            marks_.push_back(c);
        } else if (auto* settings = dynamic_cast<RenderSettings*>(c); settings != nullptr && settings_ == nullptr) {
            // The first enabled settings in tree order win; later ones are ignored.
            settings_ = settings;
        }
    }
    for (const auto& child : object.children()) {
        collectObject(*child);
    }
}

// --- static batches ---

bool SceneRenderer::staticSetChanged() const { return statics_ != batchedStatics_; }

// Bakes the static meshes into shared buffers, replacing the previous contents entirely. The
// vertices carry position, normal and colour, so the per-object matrix and tint of moving meshes
// are not needed.
void SceneRenderer::rebuildStaticBatches() {
    const BakedStatics baked = bakeStatics(statics_, meshData_, kBatchCell);
    const auto& vertices = baked.vertices;
    const auto& indices = baked.indices;
    // Replaces the batches that Draw entries point to. Entries left from the last frame are stale
    // from here until cullBatches clears them.
    batches_ = baked.batches;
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
    // Remembers the baked set, so that the next frame's comparison finds no change.
    batchedStatics_ = statics_;
    opaque_.reserve(batches_.size());
    ++stats_.staticRebuilds;
}

// --- drawing ---

void SceneRenderer::draw(const World& world, int width, int height) {
    // This count runs over the renderer's life, while the other statistics start again with each
    // draw.
    const int rebuilds = stats_.staticRebuilds;
    stats_ = Stats{};
    stats_.staticRebuilds = rebuilds;
    const auto start = std::chrono::steady_clock::now();
    collect(world);
    // Compares the lists of pointers, not what they point to. Adding, removing or disabling a
    // static mesh causes a rebuild; moving or recolouring one in place does not.
    if (staticSetChanged()) {
        rebuildStaticBatches();
    }
    // Adds to a running total, which is not reset here.
    timing_.gatherSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A scissor left on would limit the clear below, because glClear obeys the scissor but not the
    // viewport.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Without a camera the screen still has to be painted, or it would show whatever the buffer
    // held.
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        if (hiddenByLaterCamera(i)) {
            continue;
        }
        drawCamera(*cameras_[i], width, height);
        ++stats_.cameras;
    }
    // Gives whatever draws next the whole window again, after drawCamera has narrowed both.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

bool SceneRenderer::hiddenByLaterCamera(size_t index) const {
    // A camera drawn later over the whole screen that paints every pixel (a sky or a solid colour) leaves nothing
    // of this one to see: the fly-over's camera over the player's, for one.
    for (size_t j = index + 1; j < cameras_.size(); ++j) {
        const Camera& c = *cameras_[j];
        const Vec4& vp = c.viewport;
        const bool paintsAll = c.clearFlags == CameraClear::Skybox || c.clearFlags == CameraClear::SolidColor;
        // The viewport is x, y, width and height as fractions of the window: (0, 0, 1, 1) covers
        // it, (0.5, 0, 0.5, 1) does not.
        if (paintsAll && vp.x <= 0.0f && vp.y <= 0.0f && vp.x + vp.z >= 1.0f && vp.y + vp.w >= 1.0f) {
            return true;
        }
    }
    return false;
}

// Sets up one camera's part of the window, culls, then draws opaque things, sky, see-through
// meshes, particles and marks in that order. Each step relies on the depth and blend state the one
// before leaves.
void SceneRenderer::drawCamera(const Camera& camera, int width, int height) {
    const Vec4& vp = camera.viewport;
    const int x = static_cast<int>(std::lround(math::clamp01(vp.x) * static_cast<float>(width)));
    const int y = static_cast<int>(std::lround(math::clamp01(vp.y) * static_cast<float>(height)));
    const int w = static_cast<int>(std::lround(math::clamp01(vp.z) * static_cast<float>(width)));
    const int h = static_cast<int>(std::lround(math::clamp01(vp.w) * static_cast<float>(height)));
    // Also keeps the aspect ratio below from dividing by zero.
    if (w <= 0 || h <= 0) {
        return;
    }
    glViewport(x, y, w, h);
    // Confines the clears to this camera's rectangle, so that cameras side by side do not wipe
    // each other.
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
    // Left-handed with depth from -1 to 1, the range Frustum's planes assume. The orthographic
    // size is half the height seen, so 5 shows 10 units from bottom to top.
    const Mat4 projection =
        camera.orthographic
            ? glm::orthoLH_NO(-camera.orthographicSize * aspect, camera.orthographicSize * aspect,
                              -camera.orthographicSize, camera.orthographicSize, camera.nearClipPlane,
                              camera.farClipPlane)
            : glm::perspectiveLH_NO(camera.fieldOfView * math::kDegToRad, aspect, camera.nearClipPlane,
                                    camera.farClipPlane);
    // Built with a scale of 1, so that scaling the camera's object does not distort the picture.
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

    const bool fog = settings_ != nullptr && settings_->fog;
    view.fogReach = fogHidesBeyond(fog, fog ? settings_->fogDensity : 0.0f);
    // Must come before culling, because each draw's light mask counts along this very list.
    lights_ = SceneLights::gather(allLights_, camera, view.frustum);
    const auto cullStart = std::chrono::steady_clock::now();
    // Batches go first: cullBatches empties the opaque list, and cullMeshes appends to it and then
    // numbers the instances.
    cullBatches(view);
    cullMeshes(view);
    timing_.cullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - cullStart).count();

    MeshPass::Frame frame;
    frame.viewProj = view.viewProj;
    frame.cameraPosition = view.position;
    frame.ambient = settings_ != nullptr ? settings_->ambientLight : Color{0.35f, 0.38f, 0.42f, 1.0f};
    frame.fogColor = settings_ != nullptr ? settings_->fogColor : Color{};
    frame.fogDensity = fog ? settings_->fogDensity : 0.0f;
    frame.viewport = {x, y, w, h};
    // Takes the instances of both lists at once, so they have to be complete by now.
    meshPass_->begin(frame, lights_, instances_);
    submit(opaque_);
    if (camera.clearFlags == CameraClear::Skybox) {
        drawSky(view);
        // The sky bound its own program and vertex array in the middle of the mesh pass, so the
        // pass is told before it carries on.
        meshPass_->interrupt();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still hidden by opaque ones in front, but write no depth, so they do
    // not cut holes in each other.
    glDepthMask(GL_FALSE);
    submit(seeThrough_);
    // Read after both lists are submitted, and summed over the cameras.
    stats_.pixelLit += meshPass_->pixelLitDraws();
    stats_.pixelLitArea += meshPass_->pixelLitArea();
    drawParticles(view);
    // Clearing depth obeys this mask, so it has to be on again before the next camera clears.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The marks renderer is optional; without one the marks are left out.
    if (marksRenderer_ != nullptr) {
        const WorldMarksRenderer::CameraView marksView{&camera, view.viewProj, view.position, view.right, view.up, h};
        marksRenderer_->draw(marks_, nav_, marksView);
        stats_.marks += marksRenderer_->drawnLastCamera();
    }
}

void SceneRenderer::drawSky(const View& view) {
    const Color zenith = settings_ != nullptr ? settings_->skyColor : view.camera->backgroundColor;
    // Halfway to white: a zenith channel of 0.2 gives 0.6. With fog the horizon takes the fog's
    // colour instead, so that distant ground fades into the sky without an edge.
    Color horizon{0.5f * (zenith.r + 1.0f), 0.5f * (zenith.g + 1.0f), 0.5f * (zenith.b + 1.0f), 1.0f};
    if (settings_ != nullptr && settings_->fog) {
        horizon = settings_->fogColor;
    }
    // Depth stays at the cleared far value; LEQUAL lets the sky through exactly where nothing was drawn.
    glDepthMask(GL_FALSE);
    // The winding of the sky's triangle then does not matter.
    glDisable(GL_CULL_FACE);
    skyProgram_->use();
    uploadMat4(skyProgram_->uniform("uInverseViewProj"), glm::inverse(view.viewProj));
    glUniform3fv(skyProgram_->uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform3f(skyProgram_->uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(skyProgram_->uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    // Culling and depth writes go back to what drawCamera set.
    glEnable(GL_CULL_FACE);
}

// Starts the camera's opaque list with the batches that pass the layer, frustum, distance and fog
// tests. The cheaper tests for what is wholly out of view come before any detail or light is
// chosen.
void SceneRenderer::cullBatches(const View& view) {
    const Camera& camera = *view.camera;
    opaque_.clear();
    for (const Batch& b : batches_) {
        if (!camera.drawsLayer(b.layer) || !view.frustum.sees(b.centre, b.radius)) {
            continue;
        }
        // Distance to the near side of the bounding sphere, negative when the camera is inside it.
        const float nearest = glm::distance(b.centre, view.position) - b.radius;
        if (nearest > camera.cullDistance(b.layer) || nearest > view.fogReach) {
            continue;
        }
        const size_t detail = view.detail(nearest);
        Draw& d = opaque_.emplace_back();
        // Points into batches_, which does not change until the next rebuild.
        d.batch = &b;
        // The far side of the sphere: a centre at 50 with radius 10 has its nearest point at 40
        // and sorts by 60.
        d.order = nearest + 2.0f * b.radius;
        d.vao = batchVao_;
        d.firstIndex = b.firstIndex[detail];
        d.indexCount = b.indexCount[detail];
        d.lights = lights_.reaching(b.centre, b.radius);
        // Only batches with round meshes differ by detail; a flat one (ground tiles) is the same at all.
        d.coarse = detail != static_cast<size_t>(MeshDetail::Fine) && b.indexCount[0] != b.indexCount[detail];
    }
    // Nearest first, so that what stands in front hides what is behind it before that is shaded. Batches are
    // ordered by their far edge, and the ground's tiles come last, shaded only where nothing stands on them.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        // False sorts before true, so underlays follow every other batch whatever their distance.
        return std::make_pair(a.batch->underlay, a.order) < std::make_pair(b.batch->underlay, b.order);
    });
}

// Adds the moving meshes behind the batches already in the opaque list, and fills the see-through
// list. See-through meshes keep the order of the tree, as only the opaque ones are sorted.
void SceneRenderer::cullMeshes(const View& view) {
    const Camera& camera = *view.camera;
    seeThrough_.clear();
    // Marks where the batches end, so that the sort below leaves their front-to-back order alone.
    const size_t firstMesh = opaque_.size();
    for (const MeshRenderer* r : dynamic_) {
        const int layer = r->gameObject().layer();
        if (!camera.drawsLayer(layer)) {
            continue;
        }
        const Transform& t = r->transform();
        const Mat4 m = t.localToWorldMatrix();
        const Vec3 position(m[3]);  // the same as t.position(), without a second walk up the tree
        const float distance = glm::distance(position, view.position);
        // Measured to the object's origin, unlike a batch, which is measured to its near side.
        if (distance > camera.cullDistance(layer)) {
            continue;
        }
        const auto& details = meshes_[static_cast<size_t>(r->shape)];
        // Uses the fine mesh's radius whatever detail is drawn later.
        const float radius = details[0].radius * largestScale(t.lossyScale());
        if (distance - radius > view.fogReach || !view.frustum.sees(position, radius)) {
            continue;
        }
        const size_t detail = view.detail(distance - radius, radius);
        // The margin lets a colour that is opaque but for rounding stay in the opaque list.
        Draw& d = (r->color.a < 0.999f ? seeThrough_ : opaque_).emplace_back();
        const glm::mat3 basis(m);
        d.instance.model = m;
        // The inverse transpose keeps normals at right angles to their surface when the axes are
        // scaled unequally.
        d.instance.normals = glm::inverseTranspose(basis);
        d.instance.tint = r->color;
        d.instance.unlit = r->unlit ? 1.0f : 0.0f;
        // Mirroring an odd number of axes reverses the winding: a scale of (-1, 1, 1) does, (-1,
        // -1, 1) does not. Such meshes need a call of their own.
        d.mirrored = glm::determinant(basis) < 0.0f;
        d.vao = details[detail].vao;
        d.indexCount = details[detail].indexCount;
        d.lights = lights_.reaching(position, radius);
        d.coarse = detail != static_cast<size_t>(MeshDetail::Fine);
    }
    // Opaque meshes in runs of one program, light set, winding and mesh, each run one instanced call.
    std::sort(opaque_.begin() + static_cast<std::ptrdiff_t>(firstMesh), opaque_.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.lights, a.mirrored, a.vao) < std::tie(b.lights, b.mirrored, b.vao);
    });
    // Has to follow the sort, since an instance's number is its place in the final order.
    gatherInstances();
}

// Copies the instances of both lists into one array, opaque first. For a mesh, firstIndex is its
// place in that array; for a batch it stays an offset into the index buffer, so batches are passed
// over.
void SceneRenderer::gatherInstances() {
    instances_.clear();
    for (std::vector<Draw>* list : {&opaque_, &seeThrough_}) {
        for (Draw& d : *list) {
            if (d.batch == nullptr) {
                d.firstIndex = static_cast<int32_t>(instances_.size());
                instances_.push_back(d.instance);
            }
        }
    }
}

// Turns a list into calls on the mesh pass: one for each batch, and one for each run of
// neighbouring meshes alike in vertex array, lights and winding. Meshes ordered A, A, B make two
// calls, with counts 2 and 1. Only neighbours are joined, so the order of the list is kept.
void SceneRenderer::submit(const std::vector<Draw>& draws) {
    for (size_t i = 0; i < draws.size();) {
        const Draw& d = draws[i];
        size_t end = i + 1;
        if (d.batch != nullptr) {
            meshPass_->batch(d.vao, d.firstIndex, d.indexCount, d.lights, d.batch->centre, d.batch->radius);
            ++stats_.staticBatches;
        } else {
            // The run of meshes that share the call: their instances follow one another.
            while (end < draws.size() && draws[end].batch == nullptr && draws[end].vao == d.vao &&
                   draws[end].lights == d.lights && draws[end].mirrored == d.mirrored) {
                ++end;
            }
            const auto count = static_cast<int32_t>(end - i);
            // One first instance and a count are enough because gatherInstances numbered the run
            // without gaps.
            meshPass_->meshes(d.vao, d.indexCount, d.firstIndex, count, d.mirrored, d.lights);
            stats_.meshes += count;
        }
        ++stats_.drawCalls;
        // Counted per object, not per call, so an instanced run adds the triangles of every mesh
        // in it.
        for (size_t k = i; k < end; ++k) {
            stats_.coarse += draws[k].coarse ? 1 : 0;
            stats_.triangles += draws[k].indexCount / 3;
        }
        i = end;
    }
}

// Builds a camera-facing square for every particle, on the processor, from the view's right and up
// vectors. The result holds for this camera alone and is rebuilt for the next.
void SceneRenderer::appendParticles(const ParticleSystem& system, const View& view) {
    for (const ParticleSystem::Particle& p : system.particles()) {
        // A particle without a lifetime counts as at its end, which avoids dividing by zero.
        const float t = p.lifetime > 0.0f ? math::clamp01(p.age / p.lifetime) : 1.0f;
        const ParticleLookAt look = lookAt(system.look, system.startColor, t);
        const float half = 0.5f * p.size * look.size;
        const Vec3 r = view.right * half;
        const Vec3 u = view.up * half;
        // Two lists, so that each kind of blending takes a single draw call.
        auto& out = look.additive ? additiveParticles_ : alphaParticles_;
        const ParticleVertex corners[4] = {{p.position - r - u, {-1.0f, -1.0f}, look.color, look.hardness},
                                           {p.position + r - u, {1.0f, -1.0f}, look.color, look.hardness},
                                           {p.position + r + u, {1.0f, 1.0f}, look.color, look.hardness},
                                           {p.position - r + u, {-1.0f, 1.0f}, look.color, look.hardness}};
        // Two triangles sharing the diagonal from corner 0 to 2. Without an index buffer each
        // particle takes six vertices.
        for (const int i : {0, 1, 2, 0, 2, 3}) {
            out.push_back(corners[i]);
        }
        ++stats_.particles;
    }
}

// Collects the particles of every system this camera can see, uploads them together and draws them
// in two calls. It expects blending on and depth writes off, as drawCamera leaves them.
void SceneRenderer::drawParticles(const View& view) {
    alphaParticles_.clear();
    additiveParticles_.clear();
    const Camera& camera = *view.camera;
    for (const ParticleSystem* system : particleSystems_) {
        const int layer = system->gameObject().layer();
        if (!camera.drawsLayer(layer) || system->particles().empty()) {
            continue;
        }
        const float distance = glm::distance(system->transform().position(), view.position);
        // The system's extent is taken off for the fog test, since its particles may be nearer
        // than its origin.
        if (distance > camera.cullDistance(layer) || distance - system->boxExtent > view.fogReach) {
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
    // Capacity counts vertices and at least doubles: at 600, a need of 700 makes 1200. Small
    // increases therefore do not reallocate every frame. New storage starts without contents, but
    // both lists are written below anyway.
    if (total > particleCapacity_) {
        particleCapacity_ = std::max(total, particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(alphaParticles_.size() * sizeof(ParticleVertex)),
                    alphaParticles_.data());
    // Placed directly behind the alpha vertices, where the second draw call starts reading.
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
    // The squares are then drawn whichever way they wind on screen.
    glDisable(GL_CULL_FACE);
    const GLint additive = particleProgram_->uniform("uAdditive");
    glUniform1f(additive, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(alphaParticles_.size()));
    glUniform1f(additive, 1.0f);
    // Adds light without darkening what is behind, so the order among these particles makes no
    // difference.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(alphaParticles_.size()),
                 static_cast<GLsizei>(additiveParticles_.size()));
    // Back to ordinary alpha blending, as it was on entry.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
