/*
 * Brings the world's cameras, particle systems, lights and render settings to one of three levels,
 * both when a level is applied and after each scene load. A level becomes a Look, a set of factors
 * and switches, and applyToWorld hands it to each component found. Cameras and particles are
 * scaled from values recorded at first sight, never from their current ones, so repeated passes do
 * not compound. Lights need only a list of those turned off here. The keeper lives as a system of
 * its world, and of() creates it when absent.
 */
#include "game/menu/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {

// Zero and negative counts pass through unchanged, and a positive count never drops below 1, so a
// small effect still shows: at 0.35, 10 becomes 4 and 1 stays 1.
int32_t scaled(int32_t count, float factor) {
    return count <= 0 ? count : std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(count) * factor)));
}

// The true argument takes in inactive objects too, so something switched on later already has the
// current level.
template <class T>
std::vector<T*> everyInWorld(const engine::World& world) {
    std::vector<T*> out;
    for (const auto& root : world.roots()) {
        auto found = root->getComponentsInChildren<T>(true);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// Matches by address. The result points into the vector, so it holds only until that vector next
// grows or is pruned.
template <class Record, class T>
Record* recordOf(std::vector<Record>& records, const T& component, engine::Ref<T> Record::*field) {
    for (Record& record : records) {
        if ((record.*field).get() == &component) {
            return &record;
        }
    }
    return nullptr;
}

}  // namespace

RenderQuality::Look RenderQuality::lookOf(int32_t level) {
    switch (clampLevel(level)) {
        case kLow: return Look{0.45f, 0.35f, false, 1};
        case kMedium: return Look{0.75f, 0.65f, true, 3};
        // After the clamp only kHigh gets here; its factors of 1 give back the authored values.
        default: return Look{1.0f, 1.0f, true, 5};
    }
}

int32_t RenderQuality::clampLevel(int32_t level) { return std::clamp(level, kLow, kHigh); }

RenderQuality::RenderQuality(engine::World& world) : world_(world), self_(std::make_shared<RenderQuality*>(this)) {
    if (auto* scenes = world.system<engine::SceneManager>()) {
        // The scene manager and this keeper go with the same world, in either order: the listener asks the
        // token whether the keeper is still there instead of the keeper unhooking itself mid-teardown.
        scenes->addSceneLoadedListener([token = self_](const std::string&, int) {
            if (RenderQuality* quality = *token) {
                quality->applyToWorld();
            }
        });
    }
}

// The listener's copy keeps the token itself alive, so a scene load after this point reads null
// and does nothing.
RenderQuality::~RenderQuality() { *self_ = nullptr; }

RenderQuality& RenderQuality::of(engine::World& world) {
    if (RenderQuality* quality = world.system<RenderQuality>()) {
        return *quality;
    }
    return world.addSystem<RenderQuality>(world);
}

void RenderQuality::apply(int32_t level) {
    level_ = clampLevel(level);
    engine::Log::info("Quality level {}", level_);
    applyToWorld();
}

void RenderQuality::applyToWorld() {
    // Pruning comes before the lookups, so the lists do not grow from scene to scene.
    forget();
    const Look look = lookOf(level_);
    for (engine::Camera* camera : everyInWorld<engine::Camera>(world_)) {
        applyToCamera(*camera, look);
    }
    for (engine::ParticleSystem* particles : everyInWorld<engine::ParticleSystem>(world_)) {
        applyToParticles(*particles, look);
    }
    for (engine::Light* light : everyInWorld<engine::Light>(world_)) {
        applyToLight(*light, look);
    }
    for (engine::RenderSettings* settings : everyInWorld<engine::RenderSettings>(world_)) {
        settings->qualityLevel = look.engineLevel;
    }
}

void RenderQuality::applyToCamera(engine::Camera& camera, const Look& look) {
    CameraAsAuthored* authored = recordOf(cameras_, camera, &CameraAsAuthored::camera);
    // The values must be recorded before the first write below. An authored far plane of 1000
    // becomes 450 on low, is still 450 if low is applied again, and returns to 1000 on high.
    if (authored == nullptr) {
        cameras_.push_back({engine::Ref<engine::Camera>(&camera), camera.farClipPlane, camera.layerCullDistances});
        authored = &cameras_.back();
    }
    // The far plane stays at least 1 beyond the near one: near 0.3 and authored far 2 on low give
    // max(1.3, 0.9) = 1.3.
    camera.farClipPlane = std::max(camera.nearClipPlane + 1.0f, authored->farClipPlane * look.drawDistance);
    camera.layerCullDistances = authored->layerCullDistances;
    for (float& distance : camera.layerCullDistances) {
        distance *= look.drawDistance;  // 0 (the far plane) stays 0 and follows the far plane
    }
}

void RenderQuality::applyToParticles(engine::ParticleSystem& particles, const Look& look) {
    ParticlesAsAuthored* authored = recordOf(particles_, particles, &ParticlesAsAuthored::particles);
    if (authored == nullptr) {
        particles_.push_back({engine::Ref<engine::ParticleSystem>(&particles), particles.maxParticles,
                              particles.burstCount, particles.emissionRate});
        authored = &particles_.back();
    }
    particles.maxParticles = scaled(authored->maxParticles, look.particles);
    particles.burstCount = scaled(authored->burstCount, look.particles);
    // The rate is a float and is not rounded, so it can fall below 1.
    particles.emissionRate = authored->emissionRate * look.particles;
}

void RenderQuality::applyToLight(engine::Light& light, const Look& look) {
    // Directional lights are left alone at each level.
    if (light.type == engine::LightType::Directional) {
        return;
    }
    const auto turnedOff = std::find_if(lightsTurnedOff_.begin(), lightsTurnedOff_.end(),
                                        [&light](const auto& ref) { return ref.get() == &light; });
    if (look.pointLights) {
        if (turnedOff != lightsTurnedOff_.end()) {
            light.setEnabled(true);
            lightsTurnedOff_.erase(turnedOff);
        }
        return;
    }
    // Only a light found on is turned off and listed, so one the scene keeps off is not switched
    // on when the level rises.
    if (light.enabled() && turnedOff == lightsTurnedOff_.end()) {
        light.setEnabled(false);
        lightsTurnedOff_.emplace_back(&light);
    }
}

// Records of objects that have gone (a scene unloaded) are dropped.
void RenderQuality::forget() {
    std::erase_if(cameras_, [](const auto& record) { return !record.camera; });
    std::erase_if(particles_, [](const auto& record) { return !record.particles; });
    std::erase_if(lightsTurnedOff_, [](const auto& ref) { return !ref; });
}

}  // namespace game
