#pragma once
// The three graphics levels of the settings page as real renderer settings. Low draws less far, turns the point
// and spot lights off (so nothing is lit per pixel) and thins every particle effect; medium sits between; high
// draws everything as the scenes author it. The level holds for the whole run: every scene loaded afterwards is
// brought to it as soon as it has loaded. Authored values are remembered, so going back up restores them exactly.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class Camera;
class Light;
class ParticleSystem;
}  // namespace engine

namespace game {

class RenderQuality final : public engine::WorldSystem {
public:
    static constexpr int32_t kLow = 0;
    static constexpr int32_t kMedium = 1;
    static constexpr int32_t kHigh = 2;

    /// What a level does to the scenes' own values.
    struct Look {
        float drawDistance;  // factor on far planes and per-layer distances
        float particles;     // factor on particle counts and emission
        bool pointLights;    // point and spot lights (the per-pixel ones)
        int32_t engineLevel;  // the scene's 0..5 quality level
    };
    static Look lookOf(int32_t level);
    /// `level` brought into 0..2; anything else (a damaged saved value) reads as the nearest level.
    static int32_t clampLevel(int32_t level);

    explicit RenderQuality(engine::World& world);
    ~RenderQuality() override;

    /// The world's quality keeper, made on first use.
    static RenderQuality& of(engine::World& world);

    /// Sets the level for this run and applies it to every object in the world now.
    void apply(int32_t level);
    int32_t level() const { return level_; }

private:
    struct CameraAsAuthored {
        engine::Ref<engine::Camera> camera;
        float farClipPlane;
        std::vector<float> layerCullDistances;
    };
    struct ParticlesAsAuthored {
        engine::Ref<engine::ParticleSystem> particles;
        int32_t maxParticles;
        int32_t burstCount;
        float emissionRate;
    };

    void applyToWorld();
    void applyToCamera(engine::Camera& camera, const Look& look);
    void applyToParticles(engine::ParticleSystem& particles, const Look& look);
    void applyToLight(engine::Light& light, const Look& look);
    void forget();

    engine::World& world_;
    int32_t level_ = kHigh;
    std::shared_ptr<RenderQuality*> self_;  // read by the scene listener; null once this keeper is gone
    std::vector<CameraAsAuthored> cameras_;
    std::vector<ParticlesAsAuthored> particles_;
    std::vector<engine::Ref<engine::Light>> lightsTurnedOff_;
};

}  // namespace game
