#include "frontend/SceneLights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vec4& p : planes) {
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
    return std::sqrt(std::log(512.0f)) / density;
}

SceneLights SceneLights::gather(const std::vector<Light*>& lights, const Camera& camera, const Frustum& frustum) {
    SceneLights out;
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
            out.spot[i] = Vec4(0.0f, 0.0f, 0.0f, -2.0f);
            if (directionalPass) {
                out.position[i] = Vec4(-t.forward(), 0.0f);
                ++out.directional;
            } else {
                out.position[i] = Vec4(t.position(), 1.0f);
                if (light->type == LightType::Spot) {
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

}  // namespace engine
