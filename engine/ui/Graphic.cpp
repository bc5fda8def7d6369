#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine {

Rect Image::filledFraction() const {
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    const float amount = math::clamp01(fillAmount);
    const bool fromFar = fillOrigin == 1;  // right or top
    if (fillMethod == FillMethod::Horizontal) {
        return {{fromFar ? 1.0f - amount : 0.0f, 0.0f}, {amount, 1.0f}};
    }
    return {{0.0f, fromFar ? 1.0f - amount : 0.0f}, {1.0f, amount}};
}

bool Image::covers(Vec2 fraction) const {
    if (type != ImageType::Filled || fillMethod != FillMethod::Radial360) {
        return filledFraction().contains(fraction);
    }
    const float amount = math::clamp01(fillAmount);
    if (amount >= 1.0f) {
        return true;
    }
    // The sweep starts at the origin's edge midpoint as seen from the centre and turns clockwise or not.
    static constexpr float kStartDegrees[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const Vec2 d = fraction - Vec2(0.5f);
    if (d.x == 0.0f && d.y == 0.0f) {
        return amount > 0.0f;
    }
    const float at = std::atan2(d.y, d.x) * math::kRadToDeg;
    const float start = kStartDegrees[fillOrigin & 3];
    const float swept = math::wrapDegrees(fillClockwise ? start - at : at - start);
    return swept <= amount * 360.0f;
}

}  // namespace engine
