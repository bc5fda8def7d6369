#pragma once
// Plain 2D geometry of the interface: rectangles and the affine maps that place an element on the screen.
// Screen space is in pixels of the actual screen, origin bottom-left, +Y up.

#include <array>

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// Edges count as inside, so that touching rectangles both take a point on their shared edge.
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

/// p' = x * p.x + y * p.y + t: scale, rotation and translation in the plane.
struct Affine2 {
    Vec2 x{1.0f, 0.0f};
    Vec2 y{0.0f, 1.0f};
    Vec2 t{0.0f, 0.0f};

    Vec2 apply(Vec2 p) const { return x * p.x + y * p.y + t; }
    Vec2 applyVector(Vec2 v) const { return x * v.x + y * v.y; }
    Affine2 operator*(const Affine2& o) const { return {applyVector(o.x), applyVector(o.y), apply(o.t)}; }

    static Affine2 translation(Vec2 offset) { return {{1.0f, 0.0f}, {0.0f, 1.0f}, offset}; }
    static Affine2 scale(Vec2 s) { return {{s.x, 0.0f}, {0.0f, s.y}, {0.0f, 0.0f}}; }
    static Affine2 rotation(float degrees);

    /// False when the map squashes the plane to a line or a point (a zero scale), which has no inverse.
    bool inverse(Affine2& out) const;
};

/// The four corners of `local` mapped by `toScreen`: bottom-left, top-left, top-right, bottom-right.
std::array<Vec2, 4> mappedCorners(const Rect& local, const Affine2& toScreen);

/// The smallest axis-aligned rectangle holding the corners of `local` mapped by `toScreen`.
Rect mappedBounds(const Rect& local, const Affine2& toScreen);

}  // namespace engine
