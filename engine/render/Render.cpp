/*
 * Picks and orders cameras, converts between world and screen points, simulates particles on the
 * CPU and describes the render components to the reflection registry. The two screen conversions
 * are inverses for points in front of the camera and share one aspect calculation, so a change to
 * either must be mirrored in the other. A particle system is filled by bursts from play() and by a
 * steady rate from update(), both through emit(), which enforces the particle cap.
 */
#include "engine/render/Render.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/WorldMarks.h"

namespace engine {

// --- Camera ---

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> cams;
    for (Camera* c : world.findObjectsOfType<Camera>()) {
        if (c->isActiveAndEnabled()) {
            cams.push_back(c);
        }
    }
    // Ascending depth puts the highest depth last. The sort is stable, so cameras of equal depth
    // keep the order in which the world returned them.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Tagged objects without an enabled Camera are passed over, so the first usable one wins. Callers
// must handle null.
Camera* Camera::main(const World& world) {
    for (GameObject* o : world.findAllWithTag("MainCamera")) {
        if (auto* c = o->getComponent<Camera>(); c != nullptr && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

// A layer's entry can only shorten the view: with farClipPlane 1000, an entry of 150 gives 150 and
// one of 2000 gives 1000. A zero, negative or absent entry also gives 1000.
float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) {
        return farClipPlane;
    }
    const float d = layerCullDistances[static_cast<size_t>(layer)];
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

namespace {
// The aspect is that of the camera's viewport, not the whole screen: a half-width viewport on
// 1920x1080 gives 960 / 1080, about 0.89. A height of zero yields 1 instead of a division by zero.
float aspectOf(const Camera& cam, Vec2 screen) {
    const float w = screen.x * cam.viewport.z;
    const float h = screen.y * cam.viewport.w;
    return h > 0.0f ? w / h : 1.0f;
}
}  // namespace

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
    // Undoing the camera's position and rotation leaves +z as the distance ahead. Scale is not
    // taken into account.
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // This also keeps the divisions below away from zero. Callers recognise the case by the
    // returned z, at most 1e-6.
    if (local.z <= 1e-6f) {
        return {-1.0f, -1.0f, local.z};  // behind the camera
    }
    // fieldOfView is the full vertical angle. At 60 degrees tanHalf is about 0.577, so a point 10
    // ahead and 5.77 up gets ndcY 1, the viewport's top edge.
    const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    const float ndcX = local.x / (local.z * tanHalf * aspectOf(*this, screenSize));
    const float ndcY = local.y / (local.z * tanHalf);
    const float x = (viewport.x + (ndcX + 1.0f) * 0.5f * viewport.z) * screenSize.x;
    const float y = (viewport.y + (ndcY + 1.0f) * 0.5f * viewport.w) * screenSize.y;
    return {x, y, local.z};
}

// Runs worldToScreenPoint backwards at depth 1. With a full viewport on 1920x1080, point (960,
// 540) gives ndc (0, 0) and so the camera's forward direction. The ray starts at the camera
// itself, not at the near plane, and the screen and viewport sizes must not be zero.
void Camera::screenPointToRay(Vec2 screenPoint, Vec2 screenSize, Vec3& origin, Vec3& direction) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDegToRad);
    const float ndcX = ((screenPoint.x / screenSize.x - viewport.x) / viewport.z) * 2.0f - 1.0f;
    const float ndcY = ((screenPoint.y / screenSize.y - viewport.y) / viewport.w) * 2.0f - 1.0f;
    const Vec3 local(ndcX * tanHalf * aspectOf(*this, screenSize), ndcY * tanHalf, 1.0f);
    origin = transform().position();
    direction = math::normalized(transform().rotation() * local);
}

// --- ParticleSystem ---

void ParticleSystem::play() {
    // Restarting resets the timers but keeps living particles, which still count towards the cap
    // when the burst is emitted.
    playing_ = true;
    elapsed_ = 0.0f;
    emitCarry_ = 0.0f;
    emit(burstCount);
}

// Only emission ends here; update() goes on moving and ageing the particles already out.
void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::onEnable() {
    // The clamp matters because a negative maxParticles cast to size_t would ask for an enormous
    // reservation.
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (playOnAwake) {
        play();
    }
}

void ParticleSystem::onDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = transform().position();
    const Quat rot = transform().rotation();
    // Particles over the cap are dropped, not queued: with maxParticles 100 and 95 alive, emit(10)
    // adds 5.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around the object's up axis.
        const float tilt = Random::range(0.0f, spreadAngle) * math::kDegToRad;
        const float turn = Random::range(0.0f, 360.0f) * math::kDegToRad;
        // The vector has unit length, so startSpeed alone sets the speed. Tilt 0 gives (0, 1, 0),
        // and spreadAngle is measured from that axis to the cone's edge.
        const Vec3 dir(std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn));
        Particle p;
        p.position = origin;
        if (boxExtent > 0.0f) {
            // boxExtent is the full width, so 4 spreads particles from -2 to 2. The offset follows
            // the world's x and z axes and ignores the object's rotation.
            p.position += Vec3(Random::range(-boxExtent, boxExtent) * 0.5f, 0.0f,
                               Random::range(-boxExtent, boxExtent) * 0.5f);
        }
        p.velocity = rot * dir * startSpeed;
        p.lifetime = startLifetime;
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::update() {
    const float dt = Time::delta();
    // Existing particles move before new ones are emitted, so a new particle spends its first
    // frame at its starting point with age 0.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles for this frame's
    // particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        return;
    }
    elapsed_ += dt;
    if (emissionRate > 0.0f) {
        // The fraction is carried over so that low rates still emit: 30 per second at 0.016 s adds
        // 0.48 a frame, giving 0.48, 0.96, then 1.44, which emits one and keeps 0.44.
        emitCarry_ += emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
    }
    // Checked after emission, so the frame that reaches the duration still emits its share. A
    // looping system runs on without repeating its burst.
    if (!loop && elapsed_ >= duration) {
        playing_ = false;
    }
}

// --- RenderSettings ---

RenderSettings* RenderSettings::current(const World& world) { return world.findObjectOfType<RenderSettings>(); }

// --- reflection ---

void registerRenderTypes() {
    registerWorldMarkTypes();
    // The static's initialiser runs once, so repeated calls do not define these types again.
    static const bool done = [] {
        Registry& r = Registry::instance();
        r.define<Camera>("Camera")
            .field("fieldOfView", &Camera::fieldOfView)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane)
            .field("depth", &Camera::depth)
            .field("cullingMask", &Camera::cullingMask)
            .field("clearFlags", &Camera::clearFlags)
            .field("backgroundColor", &Camera::backgroundColor)
            .field("layerCullDistances", &Camera::layerCullDistances)
            .field("orthographic", &Camera::orthographic)
            .field("orthographicSize", &Camera::orthographicSize)
            .property("viewportPosition", [](const Camera& c) { return Vec2(c.viewport.x, c.viewport.y); },
                      [](Camera& c, const Vec2& p) {
                          // The viewport packs position in x and y and size in z and w; two
                          // properties let either be set without disturbing the other.
                          c.viewport.x = p.x;
                          c.viewport.y = p.y;
                      })
            .property("viewportSize", [](const Camera& c) { return Vec2(c.viewport.z, c.viewport.w); },
                      [](Camera& c, const Vec2& size) {
                          c.viewport.z = size.x;
                          c.viewport.w = size.y;
                      });
        r.define<MeshRenderer>("MeshRenderer")
            .field("shape", &MeshRenderer::shape)
            .field("color", &MeshRenderer::color)
            .field("castShadows", &MeshRenderer::castShadows)
            .field("unlit", &MeshRenderer::unlit)
            .field("isStatic", &MeshRenderer::isStatic);
        r.define<Light>("Light")
            .field("type", &Light::type)
            .field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("range", &Light::range)
            .field("spotAngle", &Light::spotAngle);
        r.define<ParticleSystem>("ParticleSystem")
            .field("look", &ParticleSystem::look)
            .field("startColor", &ParticleSystem::startColor)
            .field("duration", &ParticleSystem::duration)
            .field("loop", &ParticleSystem::loop)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("startLifetime", &ParticleSystem::startLifetime)
            .field("startSpeed", &ParticleSystem::startSpeed)
            .field("startSize", &ParticleSystem::startSize)
            .field("emissionRate", &ParticleSystem::emissionRate)
            .field("burstCount", &ParticleSystem::burstCount)
            .field("spreadAngle", &ParticleSystem::spreadAngle)
            .field("gravity", &ParticleSystem::gravity)
            .field("boxExtent", &ParticleSystem::boxExtent)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .op("Play", &ParticleSystem::play)
            .op("Stop", &ParticleSystem::stop)
            .op("IsPlaying", &ParticleSystem::isPlaying);
        r.define<RenderSettings>("RenderSettings")
            .field("fog", &RenderSettings::fog)
            .field("fogColor", &RenderSettings::fogColor)
            .field("fogDensity", &RenderSettings::fogDensity)
            .field("ambientLight", &RenderSettings::ambientLight)
            .field("skyColor", &RenderSettings::skyColor)
            .field("qualityLevel", &RenderSettings::qualityLevel);
        return true;
    }();
    (void)done;
}

// Built on first use and kept until the program exits, so the returned reference stays valid.
const EnumInfo& EnumTraits<CameraClear>::info() {
    static const EnumInfo e{"CameraClear", {{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}, {"Nothing", 3}}};
    return e;
}
const EnumInfo& EnumTraits<PrimitiveShape>::info() {
    static const EnumInfo e{"PrimitiveShape",
                            {{"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}}};
    return e;
}
const EnumInfo& EnumTraits<LightType>::info() {
    static const EnumInfo e{"LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}}};
    return e;
}
const EnumInfo& EnumTraits<ParticleLook>::info() {
    static const EnumInfo e{"ParticleLook",
                            {{"Flash", 0}, {"Blood", 1}, {"Sparks", 2}, {"Smoke", 3}, {"Snow", 4}, {"Fire", 5}, {"Coins", 6}}};
    return e;
}

}  // namespace engine
