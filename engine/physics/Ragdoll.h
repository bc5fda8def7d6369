#pragma once
// A character's ragdoll: the limb bodies under the character's root and the joints between them.
//
// Each limb is a child object (the upper arm, the shin, ...) with a collider, a Rigidbody and a RagdollJoint that
// names the limb it hangs from (the pelvis has no joint). While the character lives every limb body is kinematic
// and follows its animated limb at each physics step, so shots and the final bullet hit the limbs where the
// animation shows them (at most a frame behind). At death `release()` hands the limbs to the simulation: they fall
// under gravity, held together by the joints, come to rest on the ground and fall asleep. `reset()` puts them back
// for a respawn.
//
//   ragdoll->release(player.forward() * 250.0f, hitPoint);   // pushes the limb nearest hitPoint for one step
//   for (Rigidbody* b : ragdoll->bodies()) b->addForce(forward * b->mass() * 250.0f);  // or every limb, one step

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;

enum class JointKind : uint8_t {
    ConeTwist,  // shoulders, hips, neck: swings within a cone and twists about the limb's axis
    Hinge,      // knees, elbows: bends about one axis between two angles
};

/// The joint that holds a limb to the limb it hangs from. Angles in degrees; the joint sits at `anchor` in the
/// limb's own space and its axis (the twist axis of a cone, the bend axis of a hinge) is `axis` there.
class RagdollJoint final : public Component {
public:
    RagdollJoint() = default;
    RagdollJoint(const RagdollJoint& other);
    ~RagdollJoint() override;

    Ref<Rigidbody> connectedBody;  // the limb this one hangs from
    JointKind kind = JointKind::ConeTwist;
    Vec3 anchor{0.0f};
    Vec3 axis{0.0f, 1.0f, 0.0f};
    float swingLimit1 = 45.0f;   // cone: about the first swing axis
    float swingLimit2 = 45.0f;   // cone: about the second
    float twistLimit = 20.0f;    // cone: about the axis
    float lowLimit = 0.0f;       // hinge
    float highLimit = 120.0f;    // hinge

    /// Whether the joint is in the simulation now (while its ragdoll is released).
    bool active() const { return constraint_.ptr != nullptr; }

    void onDisable() override;

private:
    friend class Ragdoll;
    friend class Physics;
    void join();
    void unjoin();

    detail::Unshared<btTypedConstraint> constraint_;
};

class Ragdoll final : public Component {
public:
    Ragdoll() = default;
    Ragdoll(const Ragdoll& other);
    ~Ragdoll() override;

    /// Limb damping once released, so a body settles instead of rocking.
    float linearDamping = 0.05f;
    float angularDamping = 0.85f;
    /// A component (the character's animator) switched off at release and back on at reset.
    Ref<Component> animator;

    /// Gathers the limbs (every Rigidbody below this object) and makes them kinematic. Runs at awake; call again
    /// after adding limbs.
    void collectLimbs();
    /// The limbs still alive, in the order they were gathered.
    std::vector<Rigidbody*> bodies() const;
    /// The limb whose collider is nearest to `point`; null without limbs.
    Rigidbody* nearestBody(const Vec3& point) const;

    /// Hands every limb to the simulation and joins them. Calling it again does nothing.
    void release();
    /// As release(), then pushes the limb nearest `point` with `force` (newtons) for one physics step, at the
    /// point, so the body also turns.
    void release(const Vec3& force, const Vec3& point);
    bool released() const { return released_; }
    /// Every limb at rest and asleep (true before release: kinematic limbs are not simulated).
    bool settled() const;
    /// Back to kinematic limbs at their poses of the last collectLimbs(), joints gone; for a respawn.
    void reset();

    void awake() override;

private:
    struct Rest {
        Vec3 localPosition{0.0f};
        Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void joinLimbs();
    void unjoinLimbs();
    void setAnimatorEnabled(bool enabled);

    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Rest> rest_;
    bool released_ = false;
};

}  // namespace engine
