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

/// A rectangle of pixels, origin bottom-left as GL counts them.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    int64_t area() const { return empty() ? 0 : static_cast<int64_t>(w) * h; }
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

/// The pixels of `viewport` that a sphere can cover as `viewProj` projects it: its bounding box's corners'
/// rectangle, all of `viewport` when the sphere crosses the camera's plane, empty when it is off screen.
PixelRect sphereOnScreen(const Vec3& centre, float radius, const Mat4& viewProj, const PixelRect& viewport);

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
    /// The part of `viewport` where the lights of `mask` can light anything: the bounding rectangle of their
    /// spheres of reach as `viewProj` projects them (all of it where a sphere crosses the camera's plane).
    PixelRect reachOnScreen(uint32_t mask, const Mat4& viewProj, const PixelRect& viewport) const;
};

}  // namespace engine
