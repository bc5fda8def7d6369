/*
 * Connects colliders to the physics simulation and describes their shapes to it. Enabling a
 * collider asks the world's Physics to add it; disabling or destroying it goes back through the
 * owner of its record, proxy_. While that record is null, setters only store values; otherwise
 * shape changes mark it for a later rebuild, and a trigger change moves it at once.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {
namespace {

uint64_t nextCreationIndex() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Collider::Collider() : creationIndex_(nextCreationIndex()) {}

// A copy takes a fresh index, since sharing one would leave ties in query results unbroken. proxy_
// is left out and starts null.
Collider::Collider(const Collider& other)
    : Component(other), creationIndex_(nextCreationIndex()), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Components are destroyed through the world, which runs onDestroy first; this only guards tear-down paths
    // that skip it.
    if (proxy_.ptr != nullptr) {
        // The derived part is already gone here, so nothing reached from this call may use
        // shape().
        proxy_.ptr->owner->removeCollider(*this);
    }
}

void Collider::onEnable() {
    if (Physics* physics = gameObject().world().system<Physics>()) {
        physics->impl_->addCollider(*this);
    }
}

void Collider::onDisable() {
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->removeCollider(*this);
    }
}

void Collider::onDestroy() {
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->removeCollider(*this);
    }
    // Runs even when proxy_ is null, so a collider without a record is forgotten too.
    if (Physics* physics = gameObject().world().system<Physics>()) {
        physics->impl_->forgetCollider(*this);
    }
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) {
        return;
    }
    // Stored before the call below, which is handed only the record and not the new value.
    isTrigger_ = trigger;
    if (proxy_.ptr != nullptr) {
        proxy_.ptr->owner->rehome(*proxy_.ptr);  // solid parts and triggers sit in different places
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_.ptr != nullptr) {
        return proxy_.ptr->body != nullptr ? proxy_.ptr->body->rigidbody : nullptr;
    }
    if (dynamic_cast<const CharacterController*>(this) != nullptr) {
        return nullptr;
    }
    // The search begins at the collider's own object and passes over inactive bodies: a disabled
    // one on a child yields to an enabled one on its parent.
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb != nullptr && rb->isActiveAndEnabled()) {
            return rb;
        }
    }
    return nullptr;
}

void Collider::shapeChanged() {
    if (proxy_.ptr != nullptr) {
        // The first flag marks this record, the second tells the owner that some record needs
        // work.
        proxy_.ptr->shapeDirty = true;
        proxy_.ptr->owner->shapesDirty = true;
    }
}

// --- shapes ---

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

ShapeDesc BoxCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void SphereCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

ShapeDesc SphereCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Out-of-range axes are clamped, not rejected: -1 becomes 0 and 5 becomes 2.
    direction_ = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    shapeChanged();
}

ShapeDesc CapsuleCollider::shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    d.axis = direction_;
    return d;
}

}  // namespace engine
