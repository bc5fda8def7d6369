/*
 * Works out what a camera can see and which lights matter to it. A Frustum is cut from the
 * view-projection matrix, and gather uses it to fill fixed arrays with directional lights first
 * and point and spot lights after them. Light masks count their bits from the first light that is
 * not directional, so reaching, only and reachOnScreen must be used with the same SceneLights that
 * made the mask.
 */
#include "frontend/SceneLights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // glm stores columns, so transposing makes t[i] the matrix's row i. Each plane is then one
    // side of -w <= x, y, z <= w.
    const Mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : planes) {
        // Unit normals turn the plane's result into a distance in world units, which sees can
        // compare with a radius.
        p /= glm::length(Vec3(p));
    }
}

bool Frustum::sees(const Vec3& centre, float radius) const {
    return std::all_of(planes.begin(), planes.end(),
                       [&](const Vec4& p) { return glm::dot(Vec3(p), centre) + p.w >= -radius; });
}

float fogHidesBeyond(bool fog, float density) {
    if (!fog || density <= 0.0f) {
        return std::numeric_limits<float>::infinity();
    }
    // Solves exp(-(density d)^2) = 1/512 for d: a density of 0.02 gives about 125 units.
    return std::sqrt(std::log(512.0f)) / density;
}

SceneLights SceneLights::gather(const std::vector<Light*>& lights, const Camera& camera, const Frustum& frustum) {
    SceneLights out;
    // Two passes put directional lights first; when more than kMax qualify, the point and spot
    // lights later in the list are dropped.
    for (const bool directionalPass : {true, false}) {
        for (const Light* light : lights) {
            if (out.count == kMax || (light->type == LightType::Directional) != directionalPass ||
                !camera.drawsLayer(light->gameObject().layer())) {
                continue;
            }
            const Transform& t = light->transform();
            const float range = std::max(light->range, 0.01f);
            if (!directionalPass && !frustum.sees(t.position(), range)) {
                continue;  // lights nothing in view
            }
            const int i = out.count++;
            const float intensity = light->intensity;
            out.color[i] = Vec4(light->color.r * intensity, light->color.g * intensity, light->color.b * intensity,
                                range);
            // A cosine is never below -1, so -2 marks a light without a cone.
            out.spot[i] = Vec4(0.0f, 0.0f, 0.0f, -2.0f);
            if (directionalPass) {
                // w is 0 for a direction, here pointing towards the light, and 1 for a position.
                out.position[i] = Vec4(-t.forward(), 0.0f);
                ++out.directional;
            } else {
                out.position[i] = Vec4(t.position(), 1.0f);
                if (light->type == LightType::Spot) {
                    // The cone is stored as the cosine of its half angle: 60 degrees gives cos 30,
                    // about 0.866.
                    out.spot[i] = Vec4(t.forward(), std::cos(0.5f * light->spotAngle * math::kDegToRad));
                }
            }
        }
    }
    return out;
}

uint32_t SceneLights::reaching(const Vec3& centre, float radius) const {
    uint32_t mask = 0;
    for (int i = directional; i < count; ++i) {
        // The colour's alpha holds the range. Comparing squares saves a root.
        const float reach = color[i].a + radius;
        if (glm::dot(Vec3(position[i]) - centre, Vec3(position[i]) - centre) < reach * reach) {
            mask |= 1u << (i - directional);
        }
    }
    return mask;
}

SceneLights SceneLights::only(uint32_t mask) const {
    SceneLights out;
    for (int i = 0; i < count; ++i) {
        // With two directional lights, light 2 is bit 0. The kept lights close up, so the old mask
        // does not fit the result.
        if (i >= directional && ((mask >> (i - directional)) & 1u) == 0) {
            continue;
        }
        out.position[out.count] = position[i];
        out.color[out.count] = color[i];
        out.spot[out.count] = spot[i];
        ++out.count;
    }
    out.directional = directional;
    return out;
}

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect sphereOnScreen(const Vec3& centre, float radius, const Mat4& viewProj, const PixelRect& viewport) {
    // Starts inside out, so the first corner sets both bounds.
    Vec2 lo(1e30f), hi(-1e30f);  // in normalised device coordinates
    for (int corner = 0; corner < 8; ++corner) {
        const float r = radius;
        const Vec3 offset((corner & 1) ? r : -r, (corner & 2) ? r : -r, (corner & 4) ? r : -r);
        const Vec4 clip = viewProj * Vec4(centre + offset, 1.0f);
        if (clip.w <= 1e-3f) {
            return viewport;  // reaches behind the camera: anywhere on screen
        }
        const Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // A box wholly off one side collapses onto that edge, and the test below finds it empty.
    lo = glm::clamp(lo, Vec2(-1.0f), Vec2(1.0f));
    hi = glm::clamp(hi, Vec2(-1.0f), Vec2(1.0f));
    if (hi.x <= lo.x || hi.y <= lo.y) {
        return {viewport.x, viewport.y, 0, 0};
    }
    // Rounds outward so no partly covered pixel is lost: 66.6 becomes 66 as a low edge and 67 as a
    // high one.
    const auto pixel = [](float ndc, int origin, int size, bool up) {
        const float p = static_cast<float>(origin) + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
        return static_cast<int>(up ? std::ceil(p) : std::floor(p));
    };
    const int x0 = pixel(lo.x, viewport.x, viewport.w, false), x1 = pixel(hi.x, viewport.x, viewport.w, true);
    const int y0 = pixel(lo.y, viewport.y, viewport.h, false), y1 = pixel(hi.y, viewport.y, viewport.h, true);
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersect(viewport);
}

PixelRect SceneLights::reachOnScreen(uint32_t mask, const Mat4& viewProj, const PixelRect& viewport) const {
    // Until a light has counted, the zero bounds mean nothing and must not be merged.
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = directional; i < count; ++i) {
        if (((mask >> (i - directional)) & 1u) == 0) {
            continue;
        }
        const PixelRect r = sphereOnScreen(Vec3(position[i]), color[i].a, viewProj, viewport);
        if (r.empty()) {
            continue;
        }
        x0 = any ? std::min(x0, r.x) : r.x;
        y0 = any ? std::min(y0, r.y) : r.y;
        x1 = any ? std::max(x1, r.x + r.w) : r.x + r.w;
        y1 = any ? std::max(y1, r.y + r.h) : r.y + r.h;
        any = true;
    }
    return any ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{viewport.x, viewport.y, 0, 0};
}

}  // namespace engine
