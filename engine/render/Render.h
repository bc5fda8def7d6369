#pragma once
// What the renderer draws, as plain data on components: cameras, primitive meshes, lights, particle effects and
// a scene's fog and ambient light. Headless runs keep all of it (the game reads and sets fields of view, turns
// effects on and off); the frontend draws it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

enum class CameraClear : uint8_t { Skybox, SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw from low to high depth; a higher one draws over a lower one
    int32_t cullingMask = -1;  // bit per layer drawn
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    /// Per layer, the distance beyond which its objects are not drawn (0: the far plane).
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    bool orthographic = false;
    float orthographicSize = 5.0f;

    /// Cameras of the world that are active and enabled, by depth (stable for equal depths).
    static std::vector<Camera*> allCameras(const World& world);
    /// The active camera tagged "MainCamera", else null.
    static Camera* main(const World& world);

    bool drawsLayer(int layer) const { return ((static_cast<uint32_t>(cullingMask) >> layer) & 1u) != 0; }
    float cullDistance(int layer) const;

    /// Projection of a world point to screen pixels (origin bottom-left); z is the distance along the view.
    Vec3 worldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    /// A world-space ray from the camera through a screen pixel.
    void screenPointToRay(Vec2 screenPoint, Vec2 screenSize, Vec3& origin, Vec3& direction) const;
};

enum class PrimitiveShape : uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// A coloured primitive mesh, unit-sized and scaled by the object's transform.
class MeshRenderer final : public Component {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    bool castShadows = true;
    bool unlit = false;
    /// Geometry that never moves is batched by the renderer.
    bool isStatic = false;
};

enum class LightType : uint8_t { Directional, Point, Spot };

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
};

enum class ParticleLook : uint8_t { Flash, Blood, Sparks, Smoke, Snow, Fire, Coins };

/// A billboard particle effect, simulated here so that runs are reproducible; plays on activation when
/// playOnAwake is set and stops emitting after `duration` unless it loops.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };

    ParticleLook look = ParticleLook::Flash;
    Color startColor{1.0f, 0.9f, 0.6f, 1.0f};
    float duration = 0.5f;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 0.5f;
    float startSpeed = 2.0f;
    float startSize = 0.1f;
    float emissionRate = 0.0f;  // particles a second while playing
    int32_t burstCount = 10;    // emitted at once when play starts
    float spreadAngle = 30.0f;  // cone around the object's up axis, degrees
    float gravity = 0.0f;       // downward acceleration of particles
    float boxExtent = 0.0f;     // > 0: particles start anywhere in a box this wide (snow)
    int32_t maxParticles = 200;

    void play();
    void stop();  // stops emitting; live particles finish
    void clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float emitCarry_ = 0.0f;
};

/// One per scene: fog and ambient light.
class RenderSettings final : public Component {
public:
    bool fog = false;
    Color fogColor{0.6f, 0.65f, 0.7f, 1.0f};
    float fogDensity = 0.01f;  // exponential-squared fog
    Color ambientLight{0.35f, 0.38f, 0.42f, 1.0f};
    Color skyColor{0.45f, 0.62f, 0.85f, 1.0f};
    /// Rendering quality level 0 (lowest) .. 5.
    int32_t qualityLevel = 3;

    static RenderSettings* current(const World& world);
};

/// Registers Camera, MeshRenderer, Light, ParticleSystem and RenderSettings. Safe to call more than once.
void registerRenderTypes();

}  // namespace engine

template <>
struct engine::EnumTraits<engine::CameraClear> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<engine::PrimitiveShape> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<engine::LightType> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<engine::ParticleLook> {
    static const EnumInfo& info();
};
