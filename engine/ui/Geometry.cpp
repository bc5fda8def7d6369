/*
 * Builds and inverts affine maps and carries rectangles through them; bounds come from the
 * extremes of the four mapped corners.
 */
#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 Affine2::rotation(float degrees) {
    const float r = degrees * math::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {{c, s}, {-s, c}, {0.0f, 0.0f}};
}

bool Affine2::inverse(Affine2& out) const {
    const float det = x.x * y.y - y.x * x.y;
    // On failure out is left untouched.
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    const float inv = 1.0f / det;
    // out must not be this same map, since the next line still reads x.x.
    out.x = Vec2(y.y, -x.y) * inv;
    out.y = Vec2(-y.x, x.x) * inv;
    // Uses the inverted axes, so it comes last: scale 2 with offset (10, 0) inverts to scale 0.5
    // with offset (-5, 0).
    out.t = -(out.x * t.x + out.y * t.y);
    return true;
}

std::array<Vec2, 4> mappedCorners(const Rect& local, const Affine2& toScreen) {
    const Vec2 lo = local.min;
    const Vec2 hi = local.max();
    return {toScreen.apply(lo), toScreen.apply({lo.x, hi.y}), toScreen.apply(hi), toScreen.apply({hi.x, lo.y})};
}

Rect mappedBounds(const Rect& local, const Affine2& toScreen) {
    const auto corners = mappedCorners(local, toScreen);
    // Starting from a corner instead of zero keeps the origin from being drawn into the bounds.
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = Vec2(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = Vec2(std::max(hi.x, c.x), std::max(hi.y, c.y));
    }
    return {lo, hi - lo};
}

}  // namespace engine
