#pragma once
// What decides, per camera and per thing drawn, how much shading it needs: the view frustum, the distance past
// which the scene's fog hides everything, and the lights the camera sees with, for each mesh or batch, the point
// and spot lights whose range reaches it. Plain maths, no GL.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Render.h"

namespace engine {

/// Planes of a view frustum, each as (normal, distance) with the inside positive.
struct Frustum {
    std::array<Vec4, 6> planes{};

    explicit Frustum(const Mat4& viewProj);
    bool sees(const Vec3& centre, float radius) const;
};

/// How far from the camera exponential-squared fog of `density` leaves less than half a step of 8-bit colour of
/// what stands there (exp(-(density d)^2) < 1/512): past it, a thing is drawn in the fog's colour exactly. Infinite
/// without fog.
float fogHidesBeyond(bool fog, float density);

/// The lights a camera sees, in the order and form the mesh shaders take them: directional first, then point and
/// spot lights (see SceneShaders.h).
struct SceneLights {
    static constexpr int kMax = 8;  // as many as the mesh shaders take
    std::array<Vec4, kMax> position{}, color{}, spot{};
    int count = 0;
    int directional = 0;  // the first `directional` of them

    /// The lights of `lights` that `camera` draws (by layer) and, for point and spot lights, whose reach is in
    /// `frustum`; at most kMax, directional first.
    static SceneLights gather(const std::vector<Light*>& lights, const Camera& camera, const Frustum& frustum);

    /// Bit i: the (i+1)-th point or spot light reaches a sphere at `centre` of `radius`.
    uint32_t reaching(const Vec3& centre, float radius) const;
    /// The directional lights and, of the others, only those whose bit `mask` sets.
    SceneLights only(uint32_t mask) const;
};

}  // namespace engine
