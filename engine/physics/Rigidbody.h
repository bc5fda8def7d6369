#pragma once
// A rigid body: makes its object's colliders (and those of its descendants without a body of their own) move
// under forces and gravity. Its pose is written back to the transform after every physics step; a kinematic body
// instead follows its transform and pushes dynamic bodies out of the way.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace detail {
struct BodyProxy;
}

enum class ForceMode : uint8_t {
    Force,           // continuous, in newtons: scaled by the step and divided by mass
    Acceleration,    // continuous, ignores mass
    Impulse,         // at once, divided by mass
    VelocityChange,  // at once, ignores mass
};

/// Bits of Rigidbody::constraints: axes (world axes) the body may not move along or turn about.
namespace freeze {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kPositionX = 1 << 1;
inline constexpr int32_t kPositionY = 1 << 2;
inline constexpr int32_t kPositionZ = 1 << 3;
inline constexpr int32_t kRotationX = 1 << 4;
inline constexpr int32_t kRotationY = 1 << 5;
inline constexpr int32_t kRotationZ = 1 << 6;
inline constexpr int32_t kPosition = kPositionX | kPositionY | kPositionZ;
inline constexpr int32_t kRotation = kRotationX | kRotationY | kRotationZ;
}  // namespace freeze

class Ragdoll;

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// Linear and angular drag: each step the velocity is divided by (1 + drag * step).
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
    int32_t constraints() const { return constraints_; }
    void setConstraints(int32_t bits);

    /// World-space velocity in metres per second.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    /// World-space angular velocity in radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A force in the body's own axes.
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A torque about the body's own axes.
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point, which also turns the body.
    void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);

    /// Bodies at rest fall asleep and cost nothing until something touches or pushes them.
    bool isSleeping() const;
    void wakeUp();

    /// Its record in the physics system (opaque outside the physics module); null while not simulated.
    detail::BodyProxy* proxy() const { return proxy_.ptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    friend class Ragdoll;

    void applyInstant(const Vec3& linear, const Vec3& angular, ForceMode mode);
    /// Marks the body as a limb of this ragdoll (the ragdoll does, when it wakes).
    void markLimb(const Ragdoll& owner);

    detail::Unshared<detail::BodyProxy> proxy_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    // A ragdoll's limb: while kinematic it follows its animated pose at each physics step (queries between two
    // steps find it where the last one placed it).
    bool limb_ = false;
    const Ragdoll* limbOwner_ = nullptr;  // the ragdoll it is a limb of
    int32_t constraints_ = freeze::kNone;
    // Velocities while the body is not in a simulation (no physics system yet, or inactive).
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    // Continuous pushes gathered until the next step.
    Vec3 pendingForce_{0.0f};
    Vec3 pendingAcceleration_{0.0f};
    Vec3 pendingTorque_{0.0f};
    Vec3 pendingAngularAcceleration_{0.0f};
};

/// Pushes its object's rigid body every physics step: a rocket's thrust, a helicopter's lift.
class ConstantForce final : public Component {
public:
    Vec3 force{0.0f};           // world axes
    Vec3 relativeForce{0.0f};   // the body's own axes
    Vec3 torque{0.0f};
    Vec3 relativeTorque{0.0f};

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    detail::Unshared<Physics> physics_;
};

}  // namespace engine
