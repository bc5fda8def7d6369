#pragma once
// Vectors, rotations and colours as the game uses them.
//
// Axes: +X right, +Y up, +Z forward. Euler angles are degrees; Euler (x, y, z) rotates about Z by z, then about
// X by x, then about Y by y (q = Ry * Rx * Rz), and reads back with each angle in [0, 360). A positive x tilts
// the forward axis down.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

/// Rotation of `degrees` about `axis` (normalised here).
Quat angleAxis(float degrees, const Vec3& axis);

/// q = Ry(y) * Rx(x) * Rz(z), angles in degrees.
Quat fromEuler(const Vec3& degrees);
inline Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3(x, y, z)); }

/// The Euler angles of `q`, each in [0, 360).
Vec3 toEuler(const Quat& q);

/// Turns +Z toward `forward` with +Y as close to `up` as possible. A zero forward gives the identity.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);

/// Spherical interpolation; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);

/// Component-wise interpolation then normalisation; t is clamped to [0, 1].
Quat nlerp(const Quat& a, const Quat& b, float t);

/// Turns `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

/// Linear interpolation with the factor clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * clamp01(t); }
Color lerp(const Color& a, const Color& b, float t);

/// Interpolates angles in degrees along the shorter way round.
float lerpAngle(float a, float b, float t);

/// Moves `current` toward `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);

/// The shortest difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);

/// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

float length(const Vec3& v);
float distance(const Vec3& a, const Vec3& b);
Vec3 normalized(const Vec3& v);  // zero stays zero
float dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);

/// Angle in degrees between two directions (0 when either is zero).
float angle(const Vec3& from, const Vec3& to);

/// The point `v` rotated by `q`.
Vec3 rotate(const Quat& q, const Vec3& v);

/// Translation * rotation * scale.
Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

bool approximately(float a, float b, float epsilon = 1e-5f);

}  // namespace math
}  // namespace engine
