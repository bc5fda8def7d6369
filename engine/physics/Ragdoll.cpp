/*
 * Switches a character's limb bodies between following the animation and falling freely, and
 * builds the Bullet constraints that tie them together. collectLimbs() fills two parallel lists,
 * bodies and rest poses, which the other methods walk while skipping bodies that are gone.
 * release() makes the limbs dynamic first and joins them last; reset() removes the joints first,
 * then restores the poses. A joint owns its constraint, and a null pointer there means "not
 * joined", so join() and unjoin() can be repeated.
 */
#include "engine/physics/Ragdoll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using detail::toBt;

namespace {

/// The rotation that turns `from` onto `to` (both unit length).
Quat fromTo(const Vec3& from, const Vec3& to) {
    const float d = glm::dot(from, to);
    // Drops a turn of less than about 0.8 degrees.
    if (d > 0.9999f) {
        return math::identity();
    }
    // Opposite vectors have a zero cross product, so a half turn about some perpendicular axis is
    // built instead. For from = (1, 0, 0), `side` is Y and the axis comes out as Z; crossing with
    // X there would give zero again.
    if (d < -0.9999f) {
        const Vec3 side = std::abs(from.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        return glm::angleAxis(math::kPi, glm::normalize(glm::cross(from, side)));
    }
    const Vec3 c = glm::cross(from, to);
    // Normalizing (1 + cos, cross) gives the half-angle quaternion without trigonometry. At 90
    // degrees, d = 0 and |c| = 1, so w becomes 0.707, the cosine of 45 degrees.
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

// Null when the component is missing or not simulated, which join() takes as "cannot join yet".
btRigidBody* nativeBody(Rigidbody* rb) {
    return rb != nullptr && rb->proxy() != nullptr ? rb->proxy()->body.get() : nullptr;
}

Physics::Impl* physicsOf(const Component& c) {
    Physics* physics = c.world().system<Physics>();
    return physics != nullptr ? &physics->internals() : nullptr;
}

}  // namespace

// --- joints ---

RagdollJoint::RagdollJoint(const RagdollJoint& other)
    : Component(other),
      connectedBody(other.connectedBody),
      kind(other.kind),
      anchor(other.anchor),
      axis(other.axis),
      swingLimit1(other.swingLimit1),
      swingLimit2(other.swingLimit2),
      twistLimit(other.twistLimit),
      lowLimit(other.lowLimit),
      highLimit(other.highLimit) {}

RagdollJoint::~RagdollJoint() { unjoin(); }

void RagdollJoint::onDisable() { unjoin(); }

void RagdollJoint::join() {
    Physics::Impl* physics = physicsOf(*this);
    btRigidBody* self = nativeBody(gameObject().getComponent<Rigidbody>());
    btRigidBody* other = nativeBody(connectedBody.get());
    // A joint needs both bodies in the simulation. Without a connected body, as on the pelvis,
    // this returns quietly.
    if (active() || physics == nullptr || self == nullptr || other == nullptr || !isActiveAndEnabled()) {
        return;
    }
    const Transform& t = transform();
    const Vec3 pivot = t.transformPoint(anchor);
    const float len = glm::length(axis);
    const Vec3 worldAxis = t.transformDirection(len > 0.0f ? axis / len : Vec3(0, 1, 0));
    // Bullet twists a cone about its frame's X axis and bends a hinge about its Z axis.
    const Vec3 frameAxis = kind == JointKind::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const btTransform frame(toBt(fromTo(frameAxis, worldAxis)), toBt(pivot));
    // Both frames describe the same world frame, so the joint starts with nothing to correct, and
    // its limits count from the pose the two bodies have at this moment.
    const btTransform inSelf = self->getWorldTransform().inverse() * frame;
    const btTransform inOther = other->getWorldTransform().inverse() * frame;
    btTypedConstraint* joint = nullptr;
    if (kind == JointKind::Hinge) {
        auto* hinge = new btHingeConstraint(*self, *other, inSelf, inOther);
        hinge->setLimit(lowLimit * math::kDegToRad, highLimit * math::kDegToRad);
        joint = hinge;
    } else {
        auto* cone = new btConeTwistConstraint(*self, *other, inSelf, inOther);
        cone->setLimit(swingLimit1 * math::kDegToRad, swingLimit2 * math::kDegToRad, twistLimit * math::kDegToRad);
        joint = cone;
    }
    joint->setUserConstraintPtr(this);
    constraint_.ptr = joint;
    physics->addJoint(*joint);
}

void RagdollJoint::unjoin() {
    btTypedConstraint* joint = constraint_.ptr;
    if (joint == nullptr) {
        return;
    }
    // Cleared first, so active() is already false while the constraint is being taken out, and a
    // second call returns early.
    constraint_.ptr = nullptr;
    if (Physics::Impl* physics = physicsOf(*this)) {
        physics->removeJoint(*joint);
    }
    // Deleted only after removeJoint(), since the Bullet world keeps a plain pointer to it.
    // Without a physics system there is only the memory to free.
    delete joint;
}

// --- the ragdoll ---

Ragdoll::Ragdoll(const Ragdoll& other)
    : Component(other),
      linearDamping(other.linearDamping),
      angularDamping(other.angularDamping),
      animator(other.animator) {}

Ragdoll::~Ragdoll() = default;

void Ragdoll::awake() { collectLimbs(); }

void Ragdoll::collectLimbs() {
    bodies_.clear();
    rest_.clear();
    for (Rigidbody* rb : gameObject().getComponentsInChildren<Rigidbody>(true)) {
        if (&rb->gameObject() == &gameObject()) {
            continue;  // the character's own body, if it has one, is not a limb
        }
        // Each limb adds one entry to both lists; reset() relies on equal indices.
        bodies_.emplace_back(rb);
        // Marked before it turns kinematic, so the body refresh already sees the limb flag. A
        // dynamic limb is refreshed by setIsKinematic(), an already kinematic one by markLimb().
        rb->markLimb(*this);
        const Transform& t = rb->transform();
        rest_.push_back(Rest{t.localPosition(), t.localRotation()});
        if (!released_) {
            rb->setIsKinematic(true);
        }
    }
}

// Leaves out destroyed limbs, so an index into this list need not match rest_.
std::vector<Rigidbody*> Ragdoll::bodies() const {
    std::vector<Rigidbody*> out;
    out.reserve(bodies_.size());
    for (const Ref<Rigidbody>& r : bodies_) {
        if (Rigidbody* rb = r.get()) {
            out.push_back(rb);
        }
    }
    return out;
}

Rigidbody* Ragdoll::nearestBody(const Vec3& point) const {
    Rigidbody* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<Rigidbody>& limb : bodies_) {
        Rigidbody* rb = limb.get();
        if (rb == nullptr) {
            continue;
        }
        // Distance is taken to the collider's centre, not its surface, or to the object's origin
        // when it has no collider. On a tie the limb gathered first wins.
        Vec3 centre = rb->transform().position();
        if (const Collider* c = rb->gameObject().getComponent<Collider>()) {
            centre = rb->transform().transformPoint(c->shape().center);
        }
        const float d = glm::distance(centre, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = rb;
        }
    }
    return best;
}

void Ragdoll::setAnimatorEnabled(bool enabled) {
    if (Component* c = animator.get()) {
        c->setEnabled(enabled);
    }
}

void Ragdoll::release() {
    if (released_) {
        return;
    }
    released_ = true;
    // The animator stops before any limb turns dynamic, so the two do not both drive the same
    // transforms.
    setAnimatorEnabled(false);
    for (Rigidbody* rb : bodies()) {
        rb->setIsKinematic(false);
        // Only raises drag: a limb with 0.2 keeps it against a damping of 0.05, while an angular
        // drag of 0.05 rises to 0.85.
        rb->setDrag(std::max(rb->drag(), linearDamping));
        rb->setAngularDrag(std::max(rb->angularDrag(), angularDamping));
        rb->wakeUp();
    }
    joinLimbs();
}

void Ragdoll::release(const Vec3& force, const Vec3& point) {
    // Does nothing on a ragdoll already released, but the push below is still added.
    release();
    if (Rigidbody* rb = nearestBody(point)) {
        rb->addForceAtPosition(force, point, ForceMode::Force);  // gathered for the next step only
    }
}

// One awake limb is enough for false. A limb outside the simulation does not count as asleep
// either, while a ragdoll without limbs is settled.
bool Ragdoll::settled() const {
    if (!released_) {
        return true;
    }
    // Read every frame by whoever waits for the body to lie still: no list is made for it.
    for (const Ref<Rigidbody>& limb : bodies_) {
        if (const Rigidbody* rb = limb.get(); rb != nullptr && !rb->isSleeping()) {
            return false;
        }
    }
    return true;
}

void Ragdoll::reset() {
    // Joints go first, so no constraint pulls on limbs while they are put back one by one.
    unjoinLimbs();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i].get();
        if (rb == nullptr) {
            continue;
        }
        // Kinematic before the pose is set, because a dynamic body writes its own pose over the
        // transform after a step.
        rb->setIsKinematic(true);
        rb->transform().setLocalPosition(rest_[i].localPosition);
        rb->transform().setLocalRotation(rest_[i].localRotation);
    }
    released_ = false;
    setAnimatorEnabled(true);
}

void Ragdoll::joinLimbs() {
    for (RagdollJoint* j : gameObject().getComponentsInChildren<RagdollJoint>(true)) {
        j->join();
    }
}

void Ragdoll::unjoinLimbs() {
    for (RagdollJoint* j : gameObject().getComponentsInChildren<RagdollJoint>(true)) {
        j->unjoin();
    }
}

}  // namespace engine
