#include "frontend/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kRadialSteps = 48;  // per full turn; fine enough that a cooldown ring reads as round

void appendRect(const Rect& r, std::vector<Vec2>& out) {
    const Vec2 a = r.min, c = r.max();
    const Vec2 b(c.x, a.y), d(a.x, c.y);
    out.insert(out.end(), {a, b, c, a, c, d});
}

/// Where the ray from the rectangle's centre at `degrees` leaves the unit square.
Vec2 edgePoint(float degrees) {
    const Vec2 d(std::cos(degrees * math::kDegToRad), std::sin(degrees * math::kDegToRad));
    const float scale = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * scale;
}

void appendRadial(const Image& image, std::vector<Vec2>& out) {
    static constexpr float kStartDegrees[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float amount = math::clamp01(image.fillAmount);
    const float start = kStartDegrees[image.fillOrigin & 3];
    const float sweep = (image.fillClockwise ? -360.0f : 360.0f) * amount;
    const int steps = std::max(1, static_cast<int>(std::ceil(kRadialSteps * amount)));
    const Vec2 centre(0.5f);
    // The square's corners must be fan points too, or the fill would cut across them.
    Vec2 previous = edgePoint(start);
    float previousAngle = start;
    for (int i = 1; i <= steps; ++i) {
        const float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
            // A corner strictly between the previous angle and this one, going the way of the sweep.
            const float from = image.fillClockwise ? angle : previousAngle;
            const float to = image.fillClockwise ? previousAngle : angle;
            const float offset = math::wrapDegrees(corner - from);
            if (offset > 0.0f && offset < to - from) {
                const Vec2 p = edgePoint(corner);
                out.insert(out.end(), {centre, previous, p});
                previous = p;
            }
        }
        const Vec2 p = edgePoint(angle);
        out.insert(out.end(), {centre, previous, p});
        previous = p;
        previousAngle = angle;
    }
}

constexpr float kLineUnits = 2.0f;        // thickness of the crosshair's arms and the scope's cross
constexpr float kCrosshairGap = 0.2f;     // of the half-size, left open around the centre dot
constexpr float kLensRadius = 0.46f;      // of the rectangle's shorter side
constexpr int kLensSteps = 96;

void appendCrosshair(Vec2 size, std::vector<Vec2>& out) {
    const Vec2 half(kLineUnits * 0.5f / std::max(size.x, 1e-3f), kLineUnits * 0.5f / std::max(size.y, 1e-3f));
    const float near = 0.5f * kCrosshairGap;
    appendRect({{0.0f, 0.5f - half.y}, {0.5f - near, 2.0f * half.y}}, out);         // left arm
    appendRect({{0.5f + near, 0.5f - half.y}, {0.5f - near, 2.0f * half.y}}, out);  // right arm
    appendRect({{0.5f - half.x, 0.0f}, {2.0f * half.x, 0.5f - near}}, out);         // bottom arm
    appendRect({{0.5f - half.x, 0.5f + near}, {2.0f * half.x, 0.5f - near}}, out);  // top arm
    appendRect({Vec2(0.5f) - half, 2.0f * half}, out);                                // centre dot
}

void appendScope(Vec2 size, std::vector<Vec2>& out) {
    const float radius = kLensRadius * std::min(size.x, size.y);
    const Vec2 r(radius / std::max(size.x, 1e-3f), radius / std::max(size.y, 1e-3f));  // in fractions
    const Vec2 centre(0.5f);
    // The dark part: a band from the lens's rim out to the rectangle's edge, with the corners as extra points.
    auto rim = [&](int i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(kLensSteps) * math::kDegToRad;
        return centre + Vec2(std::cos(a) * r.x, std::sin(a) * r.y);
    };
    auto outward = [&](Vec2 p) { return math::wrapDegrees(std::atan2(p.y - 0.5f, p.x - 0.5f) / math::kDegToRad); };
    for (int i = 0; i < kLensSteps; ++i) {
        const Vec2 inner = rim(i), nextInner = rim(i + 1);
        const float from = outward(inner);
        const float sweep = math::wrapDegrees(outward(nextInner) - from);
        Vec2 edge = edgePoint(from);
        for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
            const float offset = math::wrapDegrees(corner - from);
            if (offset > 0.0f && offset < sweep) {
                const Vec2 p = edgePoint(corner);
                out.insert(out.end(), {inner, edge, p});
                edge = p;
            }
        }
        const Vec2 nextEdge = edgePoint(from + sweep);
        out.insert(out.end(), {inner, edge, nextEdge, inner, nextEdge, nextInner});
    }
    // The cross over the lens.
    const Vec2 half(kLineUnits * 0.5f / std::max(size.x, 1e-3f), kLineUnits * 0.5f / std::max(size.y, 1e-3f));
    appendRect({{0.5f - r.x, 0.5f - half.y}, {2.0f * r.x, 2.0f * half.y}}, out);
    appendRect({{0.5f - half.x, 0.5f - r.y}, {2.0f * half.x, 2.0f * r.y}}, out);
}

constexpr int kStarPoints = 5;
constexpr float kStarInnerRadius = 0.2f;  // of the rectangle, against 0.5 at the tips

// A five-pointed star standing on two points, as a fan around its centre.
void appendStar(std::vector<Vec2>& out) {
    const Vec2 centre(0.5f);
    auto corner = [&](int i) {
        const float radius = (i % 2 == 0) ? 0.5f : kStarInnerRadius;
        const float a = (90.0f + 180.0f * static_cast<float>(i) / kStarPoints) * math::kDegToRad;
        return centre + Vec2(std::cos(a), std::sin(a)) * radius;
    };
    for (int i = 0; i < 2 * kStarPoints; ++i) {
        out.insert(out.end(), {centre, corner(i), corner(i + 1)});
    }
}

}  // namespace

void appendImageTriangles(const Image& image, std::vector<Vec2>& out, Vec2 size) {
    if (image.sprite == "crosshair") {
        appendCrosshair(size, out);
        return;
    }
    if (image.sprite == "scope") {
        appendScope(size, out);
        return;
    }
    if (image.sprite == "star") {
        appendStar(out);
        return;
    }
    const bool filled = image.type == ImageType::Filled;
    if (filled && image.fillAmount <= 0.0f) {
        return;
    }
    if (filled && image.fillMethod == FillMethod::Radial360 && image.fillAmount < 1.0f) {
        appendRadial(image, out);
        return;
    }
    appendRect(image.filledFraction(), out);
}

Vec2 alignedOrigin(TextAnchor alignment, const Rect& rect, Vec2 size) {
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float x = rect.min.x + (rect.size.x - size.x) * 0.5f * static_cast<float>(column);
    const float y = rect.min.y + (rect.size.y - size.y) * 0.5f * static_cast<float>(2 - row);
    return {x, y};
}

}  // namespace engine
