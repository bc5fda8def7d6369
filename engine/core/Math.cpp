#include "engine/core/Math.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

Quat angleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-12f) {
        return identity();
    }
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat fromEuler(const Vec3& degrees) {
    const Quat qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
    const Quat qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
    const Quat qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
    return qy * qx * qz;
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) {
        w += 360.0f;
    }
    // fmod can return a value that rounds to exactly 360 after the addition.
    return w >= 360.0f ? 0.0f : w;
}

Vec3 toEuler(const Quat& rotation) {
    // With M = Ry * Rx * Rz: M[1][2] = -sin x, M[1][0] = cos x sin z, M[1][1] = cos x cos z,
    // M[0][2] = sin y cos x, M[2][2] = cos y cos x (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: only y + z or y - z is defined, so z is taken as 0.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {wrapDegrees(x * kRadToDeg), wrapDegrees(y * kRadToDeg), wrapDegrees(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-12f) {
        return identity();
    }
    const Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: any right-hand axis perpendicular to forward will do.
        x = glm::cross(std::fabs(z.y) < 0.9f ? kUp : kForward, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    const glm::mat3 m(x, y, z);  // columns
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(clamp(d, 0.0f, 1.0f)) * kRadToDeg;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat nlerp(const Quat& a, const Quat& b, float t) {
    const float f = clamp01(t);
    Quat target = b;
    if (glm::dot(a, b) < 0.0f) {
        target = -b;  // the shorter way round
    }
    const Quat q(a.w + (target.w - a.w) * f, a.x + (target.x - a.x) * f, a.y + (target.y - a.y) * f,
                 a.z + (target.z - a.z) * f);
    const float len = glm::length(q);
    return len < 1e-12f ? identity() : q / len;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float total = angleBetween(from, to);
    if (total < 1e-6f) {
        return to;
    }
    return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

Color lerp(const Color& a, const Color& b, float t) {
    const float f = clamp01(t);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

float deltaAngle(float current, float target) {
    float d = wrapDegrees(target - current);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-12f) {
        return target;
    }
    return current + d / len * maxDelta;
}

float length(const Vec3& v) { return glm::length(v); }
float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Vec3 normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len < 1e-12f ? Vec3(0.0f) : v / len;
}

float dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }

float angle(const Vec3& from, const Vec3& to) {
    const float denom = glm::length(from) * glm::length(to);
    if (denom < 1e-12f) {
        return 0.0f;
    }
    return std::acos(clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

Vec3 rotate(const Quat& q, const Vec3& v) { return q * v; }

// Written out rather than as translate * rotate * scale: the same numbers without two full 4x4 products, as
// every moved part of every figure rebuilds its world matrix through here.
Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return Mat4(Vec4(r[0] * scale.x, 0.0f), Vec4(r[1] * scale.y, 0.0f), Vec4(r[2] * scale.z, 0.0f),
                Vec4(position, 1.0f));
}

bool approximately(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }

}  // namespace engine::math
