/*
 * Describes the physics components to the reflection registry, so that their values and operations
 * can be reached by name. registerPhysicsTypes is the way in: it does its work on the first call,
 * defines Collider ahead of the types that name it as their base, and then hands the same registry
 * to registerRagdollTypes. Plain data members are bound by member pointer, while values with
 * accessors go through getter and setter pairs, so a write by name runs the same setter as a write
 * from code. The names are string literals, separate from the C++ identifiers, so renaming a
 * member does not rename its entry.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Placed ahead of the ragdoll registration because a specialization must be declared before the
// first use that would instantiate it.
template <>
struct EnumTraits<JointKind> {
    static const EnumInfo& info() {
        // The numbers are written out by hand, so a change to JointKind's values or a new kind has
        // to be repeated here.
        static const EnumInfo kinds{"JointKind", {{"ConeTwist", 0}, {"Hinge", 1}}};
        return kinds;
    }
};

namespace {

// The entries for active, released and settled have only a getter, so they offer no way to write.
// The cast on release picks its overload without arguments, since a bare member pointer could not
// choose between overloads.
void registerRagdollTypes(Registry& r) {
    r.define<RagdollJoint>("RagdollJoint")
        .field("connectedBody", &RagdollJoint::connectedBody)
        .field("kind", &RagdollJoint::kind)
        .field("anchor", &RagdollJoint::anchor)
        .field("axis", &RagdollJoint::axis)
        .field("swingLimit1", &RagdollJoint::swingLimit1)
        .field("swingLimit2", &RagdollJoint::swingLimit2)
        .field("twistLimit", &RagdollJoint::twistLimit)
        .field("lowLimit", &RagdollJoint::lowLimit)
        .field("highLimit", &RagdollJoint::highLimit)
        .readOnly("active", [](const RagdollJoint& j) { return j.active(); });
    r.define<Ragdoll>("Ragdoll")
        .field("linearDamping", &Ragdoll::linearDamping)
        .field("angularDamping", &Ragdoll::angularDamping)
        .field("animator", &Ragdoll::animator)
        .readOnly("released", [](const Ragdoll& g) { return g.released(); })
        .readOnly("settled", [](const Ragdoll& g) { return g.settled(); })
        .op("release", static_cast<void (Ragdoll::*)()>(&Ragdoll::release))
        .op("reset", &Ragdoll::reset)
        .op("collectLimbs", &Ragdoll::collectLimbs);
}

}  // namespace

void registerPhysicsTypes() {
    // A local static is initialised once, even when several threads arrive together, so later
    // calls define nothing again. Should the lambda throw, the next call runs it from the start.
    static const bool done = [] {
        Registry& r = Registry::instance();
        r.define<Collider>("Collider")
            .property("isTrigger", [](const Collider& c) { return c.isTrigger(); },
                      [](Collider& c, bool v) { c.setIsTrigger(v); });
        // Size and center go through their setters, so whatever those do on a change also happens
        // for a write by name.
        r.define<BoxCollider>("BoxCollider")
            .base<Collider>()
            .property("size", [](const BoxCollider& c) { return c.size(); },
                      [](BoxCollider& c, const Vec3& v) { c.setSize(v); })
            .property("center", [](const BoxCollider& c) { return c.center(); },
                      [](BoxCollider& c, const Vec3& v) { c.setCenter(v); });
        r.define<SphereCollider>("SphereCollider")
            .base<Collider>()
            .property("radius", [](const SphereCollider& c) { return c.radius(); },
                      [](SphereCollider& c, float v) { c.setRadius(v); })
            .property("center", [](const SphereCollider& c) { return c.center(); },
                      [](SphereCollider& c, const Vec3& v) { c.setCenter(v); });
        // The direction is exposed as int32_t; the braces in its getter let the compiler reject a
        // conversion that could lose values.
        r.define<CapsuleCollider>("CapsuleCollider")
            .base<Collider>()
            .property("radius", [](const CapsuleCollider& c) { return c.radius(); },
                      [](CapsuleCollider& c, float v) { c.setRadius(v); })
            .property("height", [](const CapsuleCollider& c) { return c.height(); },
                      [](CapsuleCollider& c, float v) { c.setHeight(v); })
            .property("center", [](const CapsuleCollider& c) { return c.center(); },
                      [](CapsuleCollider& c, const Vec3& v) { c.setCenter(v); })
            .property("direction", [](const CapsuleCollider& c) { return int32_t{c.direction()}; },
                      [](CapsuleCollider& c, int32_t v) { c.setDirection(v); });
        // Radius, height and center use setters, but the three movement settings are public
        // members and are written directly. isGrounded is bound as an operation to call, not as a
        // read-only value.
        r.define<CharacterController>("CharacterController")
            .base<Collider>()
            .property("radius", [](const CharacterController& c) { return c.radius(); },
                      [](CharacterController& c, float v) { c.setRadius(v); })
            .property("height", [](const CharacterController& c) { return c.height(); },
                      [](CharacterController& c, float v) { c.setHeight(v); })
            .property("center", [](const CharacterController& c) { return c.center(); },
                      [](CharacterController& c, const Vec3& v) { c.setCenter(v); })
            .field("stepOffset", &CharacterController::stepOffset)
            .field("slopeLimit", &CharacterController::slopeLimit)
            .field("skinWidth", &CharacterController::skinWidth)
            .op("isGrounded", &CharacterController::isGrounded);
        // Everything here passes through accessors, the two velocities included, so they can be
        // set by name as well as read.
        r.define<Rigidbody>("Rigidbody")
            .property("mass", [](const Rigidbody& b) { return b.mass(); },
                      [](Rigidbody& b, float v) { b.setMass(v); })
            .property("drag", [](const Rigidbody& b) { return b.drag(); },
                      [](Rigidbody& b, float v) { b.setDrag(v); })
            .property("angularDrag", [](const Rigidbody& b) { return b.angularDrag(); },
                      [](Rigidbody& b, float v) { b.setAngularDrag(v); })
            .property("useGravity", [](const Rigidbody& b) { return b.useGravity(); },
                      [](Rigidbody& b, bool v) { b.setUseGravity(v); })
            .property("isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
                      [](Rigidbody& b, bool v) { b.setIsKinematic(v); })
            .property("constraints", [](const Rigidbody& b) { return b.constraints(); },
                      [](Rigidbody& b, int32_t v) { b.setConstraints(v); })
            .property("velocity", [](const Rigidbody& b) { return b.velocity(); },
                      [](Rigidbody& b, const Vec3& v) { b.setVelocity(v); })
            .property("angularVelocity", [](const Rigidbody& b) { return b.angularVelocity(); },
                      [](Rigidbody& b, const Vec3& v) { b.setAngularVelocity(v); });
        // All four vectors are bound directly, with no setter to run on a write.
        r.define<ConstantForce>("ConstantForce")
            .field("force", &ConstantForce::force)
            .field("relativeForce", &ConstantForce::relativeForce)
            .field("torque", &ConstantForce::torque)
            .field("relativeTorque", &ConstantForce::relativeTorque);
        registerRagdollTypes(r);
        // The value only gives the static something to hold; the registration is the lambda's side
        // effect.
        return true;
    }();
    (void)done;
}

}  // namespace engine
