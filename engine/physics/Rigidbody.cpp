/*
 * Keeps a body's settings and passes changes on to its record in the physics system while it has
 * one. Enabling asks the system to add the body, and disabling or destroying removes it through
 * the owner stored in the record. Without a record, velocities are held in the component.
 * Continuous forces are gathered in pending sums, while impulses and velocity changes act at once
 * through applyInstant(). ConstantForce only enters itself in a list held by the physics system.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using detail::toBt;
using detail::toVec;

Rigidbody::~Rigidbody() {
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->removeBody(*this);
    }
}

void Rigidbody::onEnable() {
    if (Physics* physics = gameObject().world().system<Physics>()) {
        physics->impl_->addBody(*this);
    }
}

void Rigidbody::onDisable() {
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->removeBody(*this);
    }
}

void Rigidbody::onDestroy() { onDisable(); }

void Rigidbody::setMass(float mass) {
    // The floor keeps division by mass valid; Bullet also treats a mass of 0 as an immovable body.
    // setMass(0) therefore stores 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->refreshBodyMass(*proxy_.ptr);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) {
        return;
    }
    isKinematic_ = kinematic;
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->refreshBodyType(*proxy_.ptr);
    }
}

void Rigidbody::markLimb(const Ragdoll& owner) {
    // Marking again for the same ragdoll is free, so collectLimbs() can be repeated without
    // refiling its bodies.
    if (limb_ && limbOwner_ == &owner) {
        return;
    }
    limb_ = true;
    limbOwner_ = &owner;
    // A dynamic body only records the mark here; the refresh comes when it turns kinematic.
    if (proxy_.ptr != nullptr && isKinematic_) {
        proxy_.ptr->owner->refreshBodyType(*proxy_.ptr);  // a living limb is filed apart in the broadphase
    }
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) {
        return;
    }
    useGravity_ = use;
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->refreshBodyType(*proxy_.ptr);
    }
}

void Rigidbody::setConstraints(int32_t bits) {
    constraints_ = bits;
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->refreshBodyType(*proxy_.ptr);
    }
}

Vec3 Rigidbody::velocity() const {
    return proxy_.ptr != nullptr ? toVec(proxy_.ptr->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    // Checked before the kinematic test, so a body outside the simulation stores the value
    // whichever kind it is.
    if (proxy_.ptr == nullptr) {
        velocity_ = velocity;
        return;
    }
    if (isKinematic_) {
        return;  // a kinematic body's velocity comes from how its transform moves
    }
    proxy_.ptr->body->setLinearVelocity(toBt(velocity));
    // Setting a velocity does not wake a sleeping Bullet body, so it would stay where it is
    // without this.
    proxy_.ptr->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return proxy_.ptr != nullptr ? toVec(proxy_.ptr->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    if (proxy_.ptr == nullptr) {
        angularVelocity_ = velocity;
        return;
    }
    if (isKinematic_) {
        return;
    }
    proxy_.ptr->body->setAngularVelocity(toBt(velocity));
    proxy_.ptr->body->activate(true);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        // Continuous modes only add to a sum: they neither wake the body nor look at whether it is
        // kinematic.
        case ForceMode::Force: pendingForce_ += force; return;
        case ForceMode::Acceleration: pendingAcceleration_ += force; return;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: applyInstant(force, Vec3(0.0f), mode); return;
    }
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
    // Turned into world axes at the time of the call, so a gathered force does not follow later
    // turns of the body.
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; return;
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; return;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: applyInstant(Vec3(0.0f), torque, mode); return;
    }
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    addForce(force, mode);
    // Lever arm times force, measured from the object's origin. A force of (10, 0, 0) applied one
    // unit above it gives a torque of (0, 0, -10).
    addTorque(math::cross(position - transform().position(), force), mode);
}

void Rigidbody::applyInstant(const Vec3& linear, const Vec3& angular, ForceMode mode) {
    if (isKinematic_) {
        return;
    }
    // An impulse of 10 on a mass of 2 changes the velocity by 5; a velocity change of 10 adds the
    // full 10.
    const bool byMass = mode == ForceMode::Impulse;
    if (proxy_.ptr == nullptr) {
        // Not simulated yet: keep the change for when it is. Turning ignores inertia here.
        velocity_ += byMass ? linear / mass_ : linear;
        angularVelocity_ += byMass ? angular / mass_ : angular;
        return;
    }
    btRigidBody& body = *proxy_.ptr->body;
    if (byMass) {
        body.applyCentralImpulse(toBt(linear));
        body.applyTorqueImpulse(toBt(angular));
    } else {
        // Bullet applies the per-axis factors itself for impulses but not when a velocity is set,
        // so they are multiplied in here. An axis with factor 0 stays unaffected.
        body.setLinearVelocity(body.getLinearVelocity() + toBt(linear) * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() + toBt(angular) * body.getAngularFactor());
    }
    body.activate(true);
}

bool Rigidbody::isSleeping() const {
    // False for kinematic bodies and for those not simulated, so "not sleeping" does not prove
    // that a body is moving.
    return proxy_.ptr != nullptr && !isKinematic_ && !proxy_.ptr->body->isActive();
}

void Rigidbody::wakeUp() {
    if (proxy_.ptr != nullptr && !isKinematic_) {
        proxy_.ptr->body->activate(true);
    }
}

// --- ConstantForce ---

void ConstantForce::onEnable() {
    Physics* physics = gameObject().world().system<Physics>();
    // A second enable finds physics_ already set, which keeps the component in the list only once.
    if (physics == nullptr || physics_.ptr != nullptr) {
        return;
    }
    physics_.ptr = physics;
    physics->impl_->constantForces.push_back(this);
}

void ConstantForce::onDisable() {
    if (physics_.ptr == nullptr) {
        return;
    }
    // Uses the system remembered at enable, so the entry leaves the same list it was added to.
    auto& list = physics_.ptr->impl_->constantForces;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    physics_.ptr = nullptr;
}

}  // namespace engine
