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

}  // namespace

void appendImageTriangles(const Image& image, std::vector<Vec2>& out) {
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
