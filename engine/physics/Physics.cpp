#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/PhysicsNative.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::toBt;
using detail::toQuat;
using detail::toVec;

namespace {

constexpr float kMinExtent = 1e-3f;
constexpr float kBroadphasePadding = 0.15f;

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& d, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    switch (d.kind) {
        case ShapeKind::Box: {
            const Vec3 half = glm::max(glm::abs(d.size) * s * 0.5f, Vec3(kMinExtent));
            return std::make_unique<btBoxShape>(toBt(half));
        }
        case ShapeKind::Sphere: {
            const float r = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
            return std::make_unique<btSphereShape>(r);
        }
        case ShapeKind::Capsule: {
            const int axis = std::clamp(d.axis, 0, 2);
            const float radial = axis == 0 ? maxAbs(s.y, s.z) : (axis == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y));
            const float r = std::max(std::fabs(d.radius) * radial, kMinExtent);
            // Bullet's capsule height is the straight part between the caps.
            const float straight = std::max(std::fabs(d.height) * s[axis] - 2.0f * r, 0.0f);
            if (axis == 0) {
                return std::make_unique<btCapsuleShapeX>(r, straight);
            }
            if (axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(r, straight);
            }
            return std::make_unique<btCapsuleShape>(r, straight);
        }
    }
    return nullptr;
}

// The inertia of a body made of these parts about its origin, each part weighted by the volume of its bounds.
// Part rotations are left out: the game's bodies are boxes and capsules near their origin.
btVector3 inertiaOf(const btCompoundShape& compound, float mass) {
    const int n = compound.getNumChildShapes();
    float totalVolume = 0.0f;
    for (int i = 0; i < n; ++i) {
        btVector3 lo, hi;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        totalVolume += e.x() * e.y() * e.z();
    }
    btVector3 inertia(0, 0, 0);
    for (int i = 0; i < n; ++i) {
        btVector3 lo, hi;
        const btCollisionShape* shape = compound.getChildShape(i);
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float share = totalVolume > 0.0f ? mass * e.x() * e.y() * e.z() / totalVolume : mass / float(n);
        btVector3 local(0, 0, 0);
        shape->calculateLocalInertia(share, local);
        const btVector3 d = compound.getChildTransform(i).getOrigin();
        const float d2 = d.length2();
        inertia += local + share * btVector3(d2 - d.x() * d.x(), d2 - d.y() * d.y(), d2 - d.z() * d.z());
    }
    return inertia;
}

bool isIdentity(const btTransform& t) {
    constexpr float kEps = 1e-6f;
    return t.getOrigin().length2() < kEps * kEps &&
           std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < kEps;
}

btVector3 factorOf(int32_t constraints, int32_t xBit) {
    return {(constraints & xBit) ? 0.0f : 1.0f, (constraints & (xBit << 1)) ? 0.0f : 1.0f,
            (constraints & (xBit << 2)) ? 0.0f : 1.0f};
}

}  // namespace

// --- the system ---

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

Physics* Physics::current() {
    World* w = World::current();
    return w ? w->system<Physics>() : nullptr;
}

btDiscreteDynamicsWorld& nativeWorld(Physics& physics) { return physics.impl_->world; }

Vec3 Physics::gravity() const { return impl_->gravity; }

void Physics::setGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));  // bodies that ignore gravity keep their own zero
}

void Physics::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        Log::error("physics: layer pair {} / {} is outside 0..31", a, b);
        return;
    }
    auto& masks = impl_->layerMasks;
    if (collide) {
        masks[a] |= layerBit(b);
        masks[b] |= layerBit(a);
    } else {
        masks[a] &= ~layerBit(b);
        masks[b] &= ~layerBit(a);
    }
    impl_->filtersDirty = true;
}

bool Physics::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        return false;
    }
    return (impl_->layerMasks[a] & layerBit(b)) != 0;
}

LayerMask Physics::collisionMask(int layer) const {
    return layer >= 0 && layer < kLayerCount ? impl_->layerMasks[layer] : 0;
}

void Physics::syncTransforms() { impl_->sync(true); }

void Physics::beginFrame(World& world) {
    if (!impl_->adopted) {
        impl_->adoptExisting(world);
    }
}

void Physics::simulate(World& world, float step) {
    Impl& im = *impl_;
    if (!im.adopted) {
        im.adoptExisting(world);
    }
    im.sync(false, true);
    im.beforeStep(step);
    // One fixed step of exactly `step` seconds: the world's accumulator already decides how many run.
    im.world.stepSimulation(step, 0, step);
    im.afterStep();
}

void Physics::afterSimulate(World&) {
    impl_->gatherContacts();
    impl_->deliverEvents();
}

// --- the Bullet world ---

Physics::Impl::Impl() {
    layerMasks.fill(kAllLayers);
    world.setGravity(toBt(gravity));
    // Static geometry never moves on its own: its bounds are refreshed when its transform moves, not every step.
    world.setForceUpdateAllAabbs(false);
    // A body placed between steps (a kinematic limb following its animation, before a ray) looks for the pairs
    // it now overlaps at the next step, once, not at every placing: rays never need pairs.
    broadphase.m_deferedcollide = true;
    // Each body's entry in the broadphase is padded by 15 cm (Bullet's own 5 cm is less than a running soldier's
    // limb moves in a frame), so that a limb placed every frame is re-filed in the tree a third as often. Bullet
    // keeps this padding for the whole program; every world sets the same.
    gDbvtMargin = kBroadphasePadding;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    world.bodies = &bodies;
}

Physics::Impl::~Impl() {
    while (!joints.empty()) {
        btTypedConstraint* joint = joints.back();
        removeJoint(*joint);
        static_cast<RagdollJoint*>(joint->getUserConstraintPtr())->constraint_.ptr = nullptr;
        delete joint;
    }
    for (auto& b : bodies) {
        removeFromWorld(*b);
        b->rigidbody->proxy_.ptr = nullptr;
    }
    for (auto& c : colliders) {
        removeFromWorld(*c);
        c->collider->proxy_.ptr = nullptr;
    }
    for (ConstantForce* f : constantForces) {
        f->physics_.ptr = nullptr;
    }
    for (auto& [object, entry] : byObject) {
        const_cast<GameObject*>(object)->setPhysicsRecord(nullptr);
    }
}

void Physics::Impl::adoptExisting(World& w) {
    adopted = true;
    for (Rigidbody* rb : w.findObjectsOfType<Rigidbody>()) {
        if (rb->isActiveAndEnabled()) {
            addBody(*rb);
        }
    }
    for (Collider* c : w.findObjectsOfType<Collider>()) {
        if (c->isActiveAndEnabled()) {
            addCollider(*c);
        }
    }
    for (ConstantForce* f : w.findObjectsOfType<ConstantForce>()) {
        if (f->isActiveAndEnabled() && f->physics_.ptr == nullptr) {
            f->onEnable();
        }
    }
}

// --- colliders ---

void Physics::Impl::addCollider(Collider& c) {
    if (c.proxy_.ptr != nullptr) {
        return;
    }
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->owner = this;
    proxy->collider = &c;
    proxy->character = dynamic_cast<CharacterController*>(&c);
    proxy->slot = colliders.size();
    c.proxy_.ptr = proxy.get();
    host = &c.world();
    ColliderProxy*& first = recordOf(c.gameObject()).colliders;
    proxy->nextOnObject = first;
    first = proxy.get();
    buildShape(*proxy);
    colliders.push_back(std::move(proxy));
    rehome(*colliders.back());
}

namespace {

/// Takes `proxy` out of its object's chain (`chain` of the object's entry), and the entry out of `byObject` once
/// it holds nothing.
template <class Map, class Proxy>
void unlink(Map& byObject, const GameObject& object, Proxy* Map::mapped_type::*chain, Proxy& proxy) {
    const auto it = byObject.find(&object);
    if (it == byObject.end()) {
        return;
    }
    for (Proxy** at = &(it->second.*chain); *at != nullptr; at = &(*at)->nextOnObject) {
        if (*at == &proxy) {
            *at = proxy.nextOnObject;
            break;
        }
    }
    if (it->second.colliders == nullptr && it->second.bodies == nullptr) {
        const_cast<GameObject&>(object).setPhysicsRecord(nullptr);
        byObject.erase(it);
    }
}

}  // namespace

Physics::Impl::OnObject& Physics::Impl::recordOf(GameObject& object) {
    OnObject& entry = byObject[&object];
    object.setPhysicsRecord(&entry);  // map nodes stay where they are while the map grows
    return entry;
}

void Physics::Impl::unlinkFromObject(ColliderProxy& proxy) {
    unlink(byObject, proxy.collider->gameObject(), &OnObject::colliders, proxy);
}

void Physics::Impl::unlinkFromObject(BodyProxy& proxy) {
    unlink(byObject, proxy.rigidbody->gameObject(), &OnObject::bodies, proxy);
}

void Physics::Impl::removeCollider(Collider& c) {
    ColliderProxy* proxy = c.proxy_.ptr;
    if (proxy == nullptr) {
        return;
    }
    detach(*proxy);
    c.proxy_.ptr = nullptr;
    unlinkFromObject(*proxy);
    const size_t slot = proxy->slot;
    if (slot + 1 != colliders.size()) {
        std::swap(colliders[slot], colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
}

void Physics::Impl::buildShape(ColliderProxy& proxy) {
    proxy.builtScale = proxy.collider->transform().lossyScale();
    proxy.shape = makeShape(proxy.collider->shape(), proxy.builtScale);
    proxy.shape->setUserPointer(&proxy);
    proxy.shapeDirty = false;
}

BodyProxy* Physics::Impl::ownerFor(const Collider& c) const {
    if (const auto* proxy = c.proxy_.ptr; proxy != nullptr && proxy->character != nullptr) {
        return nullptr;  // a character moves itself, never with a body
    }
    for (const GameObject* o = &c.gameObject(); o != nullptr; o = o->parent()) {
        for (const auto& comp : o->components()) {
            if (const auto* rb = dynamic_cast<const Rigidbody*>(comp.get()); rb != nullptr && rb->proxy_.ptr) {
                return rb->proxy_.ptr;
            }
        }
    }
    return nullptr;
}

void Physics::Impl::rehome(ColliderProxy& proxy, bool rebuild) {
    detach(proxy);
    BodyProxy* target = ownerFor(*proxy.collider);
    proxy.body = target;
    if (target != nullptr && !proxy.collider->isTrigger()) {
        target->parts.push_back(&proxy);
        if (rebuild) {
            rebuildParts(*target);
        } else {
            target->partsDirty = true;
        }
        return;
    }
    if (target != nullptr) {
        target->riders.push_back(&proxy);
    }
    attachStandalone(proxy);
}

void Physics::Impl::detach(ColliderProxy& proxy) {
    removeFromWorld(proxy);
    BodyProxy* body = proxy.body;
    if (body == nullptr) {
        return;
    }
    proxy.body = nullptr;
    if (auto it = std::find(body->riders.begin(), body->riders.end(), &proxy); it != body->riders.end()) {
        body->riders.erase(it);
        return;
    }
    if (auto it = std::find(body->parts.begin(), body->parts.end(), &proxy); it != body->parts.end()) {
        body->parts.erase(it);
        proxy.childIndex = -1;
        rebuildParts(*body);
    }
}

void Physics::Impl::attachStandalone(ColliderProxy& proxy) {
    if (!proxy.object) {
        proxy.object = std::make_unique<btCollisionObject>();
        proxy.object->setUserPointer(&proxy);
        proxy.object->setUserIndex(detail::kColliderProxy);
    }
    btCollisionObject& obj = *proxy.object;
    obj.setCollisionShape(proxy.shape.get());
    const bool moves = proxy.character != nullptr || proxy.body != nullptr;
    int flags = moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.collider->isTrigger() && proxy.character == nullptr) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    obj.setCollisionFlags(flags);
    // Sleeping static geometry is never tested against other static geometry; what moves stays awake so that
    // its overlaps with static triggers are found.
    obj.forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj.setWorldTransform(standalonePose(proxy));
    obj.setInterpolationWorldTransform(obj.getWorldTransform());
    addToWorld(proxy);
}

btTransform Physics::Impl::standalonePose(const ColliderProxy& proxy) const {
    const Transform& t = proxy.collider->transform();
    const Quat rotation = t.rotation();
    const Vec3 center = t.position() + rotation * (proxy.collider->shape().center * proxy.builtScale);
    // A character's capsule stays upright whichever way the character faces.
    const Quat shapeRotation = proxy.character != nullptr ? math::identity() : rotation;
    return btTransform(toBt(shapeRotation), toBt(center));
}

void Physics::Impl::addToWorld(ColliderProxy& proxy) {
    if (proxy.inWorld || !proxy.object) {
        return;
    }
    proxy.layer = proxy.collider->gameObject().layer();
    world.addCollisionObject(proxy.object.get(), static_cast<int>(layerBit(proxy.layer)),
                             static_cast<int>(layerMasks[static_cast<size_t>(proxy.layer)]));
    proxy.inWorld = true;
}

void Physics::Impl::removeFromWorld(ColliderProxy& proxy) {
    if (!proxy.inWorld) {
        return;
    }
    world.removeCollisionObject(proxy.object.get());
    proxy.inWorld = false;
}

// --- bodies ---

btTransform Physics::Impl::bodyPose(const BodyProxy& body) const {
    const Transform& t = body.rigidbody->transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

namespace {

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* at = t.parent(); at != nullptr; at = at->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void Physics::Impl::addBody(Rigidbody& rb) {
    if (rb.proxy_.ptr != nullptr) {
        return;
    }
    auto proxy = std::make_unique<BodyProxy>();
    BodyProxy& b = *proxy;
    b.owner = this;
    host = &rb.world();
    b.rigidbody = &rb;
    b.slot = bodies.size();
    b.compound = std::make_unique<btCompoundShape>(false, 0);
    const btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &placeholder, btVector3(0, 0, 0));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kBodyProxy);
    b.body->setWorldTransform(bodyPose(b));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setDamping(0.0f, 0.0f);  // drag is applied by the engine, see beforeStep
    b.body->setLinearVelocity(toBt(rb.velocity_));
    b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    const Transform& t = rb.transform();
    const Transform* parent = t.parent();
    b.nested = parent != nullptr && parent->gameObject().getComponentInParent<Rigidbody>() != nullptr;
    b.depth = b.nested ? depthOf(t) : 0;
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
    rb.proxy_.ptr = &b;
    BodyProxy*& first = recordOf(rb.gameObject()).bodies;
    b.nextOnObject = first;
    first = &b;
    bodies.push_back(std::move(proxy));

    // The colliders below it now move with it, except those under a body of their own.
    std::vector<GameObject*> stack{&rb.gameObject()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& comp : o->components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c != nullptr && c->proxy_.ptr != nullptr) {
                if (ownerFor(*c) == &b) {
                    rehome(*c->proxy_.ptr, false);
                }
            }
        }
        for (const auto& child : o->children()) {
            stack.push_back(child.get());
        }
    }
    refreshBodyType(b);
}

void Physics::Impl::addJoint(btTypedConstraint& joint) {
    world.addConstraint(&joint, true);  // the limbs a joint holds together do not collide with each other
    joints.push_back(&joint);
}

void Physics::Impl::removeJoint(btTypedConstraint& joint) {
    world.removeConstraint(&joint);
    std::erase(joints, &joint);
}

void Physics::Impl::dropJointsOf(btRigidBody& body) {
    while (body.getNumConstraintRefs() > 0) {
        btTypedConstraint* joint = body.getConstraintRef(0);
        auto* owner = static_cast<RagdollJoint*>(joint->getUserConstraintPtr());
        owner->unjoin();  // removes it from the world, and so from the body's list
    }
}

void Physics::Impl::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_.ptr;
    if (b == nullptr) {
        return;
    }
    dropJointsOf(*b->body);
    rb.velocity_ = toVec(b->body->getLinearVelocity());
    rb.angularVelocity_ = toVec(b->body->getAngularVelocity());
    removeFromWorld(*b);
    rb.proxy_.ptr = nullptr;
    unlinkFromObject(*b);
    if (b->posePending) {
        --pendingLimbs;
    }
    std::vector<ColliderProxy*> carried = std::move(b->parts);
    carried.insert(carried.end(), b->riders.begin(), b->riders.end());
    b->parts.clear();
    b->riders.clear();
    for (ColliderProxy* p : carried) {
        p->body = nullptr;
        p->childIndex = -1;
    }
    const size_t slot = b->slot;
    if (slot + 1 != bodies.size()) {
        std::swap(bodies[slot], bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();  // b is gone from here on
    // Its colliders go to a body further up, or become static again.
    for (ColliderProxy* p : carried) {
        rehome(*p);
    }
}

void Physics::Impl::rebuildParts(BodyProxy& b) {
    // A body's shape changes only outside the world, so that Bullet drops the pairs made for the old one.
    removeFromWorld(b);
    while (b.compound->getNumChildShapes() > 0) {
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    const btTransform toBody = bodyPose(b).inverse();
    b.rayLayers = 0;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderProxy& p = *b.parts[i];
        p.childIndex = static_cast<int>(i);
        p.layer = p.collider->gameObject().layer();
        b.rayLayers |= layerBit(p.layer);
        b.compound->addChildShape(toBody * standalonePose(p), p.shape.get());
    }
    // One part at the body's own origin (the common crate or ball) skips the compound and its per-pair cost.
    b.direct = b.parts.size() == 1 && isIdentity(b.compound->getChildTransform(0));
    btCollisionShape* shape = b.compound.get();
    if (b.parts.empty()) {
        shape = &placeholder;
    } else if (b.direct) {
        shape = b.parts.front()->shape.get();
    }
    b.body->setCollisionShape(shape);
    refreshBodyMass(b);
    b.partsDirty = false;
    addToWorld(b);
}

void Physics::Impl::refreshBodyMass(BodyProxy& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (rb.isKinematic_) {
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.mass_, 1e-4f);
        // A body that carries no solid collider turns like a ball half a metre across.
        const btVector3 inertia =
            b.parts.empty() ? btVector3(0.1f, 0.1f, 0.1f) * mass : inertiaOf(*b.compound, mass);
        b.body->setMassProps(mass, inertia);
    }
    b.body->updateInertiaTensor();
}

void Physics::Impl::refreshBodyType(BodyProxy& b) {
    removeFromWorld(b);
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    body.setWorldTransform(bodyPose(b));
    if (b.posePending) {
        b.posePending = false;  // placed just now
        --pendingLimbs;
    }
    body.setInterpolationWorldTransform(body.getWorldTransform());
    if (rb.isKinematic_) {
        b.placedPosition = b.stepPosition = toVec(body.getWorldTransform().getOrigin());
        b.placedRotation = b.stepRotation = toQuat(body.getWorldTransform().getRotation());
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.setLinearFactor(factorOf(rb.constraints_, freeze::kPositionX));
    body.setAngularFactor(factorOf(rb.constraints_, freeze::kRotationX));
    if (b.partsDirty) {
        rebuildParts(b);  // adds it back
    } else {
        refreshBodyMass(b);
        addToWorld(b);
    }
}

void Physics::Impl::addToWorld(BodyProxy& b) {
    if (b.inWorld) {
        return;
    }
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rigidbody;
    const int gravityFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(rb.useGravity_ ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity_ ? toBt(gravity) : btVector3(0, 0, 0));
    b.layer = rb.gameObject().layer();
    // A body collides as its own layer and as its parts' layers (rays test each part's own layer exactly). A body
    // with nothing solid to carry still moves, but meets nothing.
    const bool solid = !b.parts.empty();
    b.livingLimb = rb.limb_ && rb.isKinematic_;
    b.limbOwner = rb.limbOwner_ != nullptr ? static_cast<const void*>(rb.limbOwner_) : &rb;
    world.addRigidBody(&body, solid ? static_cast<int>(layerBit(b.layer) | b.rayLayers) : 0,
                       solid ? static_cast<int>(layerMasks[static_cast<size_t>(b.layer)]) : 0);
    b.inWorld = true;
}

void Physics::Impl::removeFromWorld(BodyProxy& b) {
    if (!b.inWorld) {
        return;
    }
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// --- keeping transforms and the simulation in step ---

bool Physics::Impl::chainChanged(const Transform& t, const Transform* stop) const {
    for (const Transform* at = &t; at != nullptr && at != stop; at = at->parent()) {
        if (at->hasChanged()) {
            return true;
        }
    }
    return false;
}

void Physics::Impl::syncMoved(const std::vector<Transform*>& moved) {
    ++syncPass;
    for (const Transform* t : moved) {
        // A transform below another moved one is reached from that one's walk.
        if (const Transform* parent = t->parent(); parent != nullptr && chainChanged(*parent)) {
            continue;
        }
        if (t->gameObject().physicsRecordsBelow() == 0) {
            continue;
        }
        walk.clear();
        walk.push_back(&t->gameObject());
        while (!walk.empty()) {
            const GameObject* o = walk.back();
            walk.pop_back();
            noteMovedObject(*o);
            for (const auto& child : o->children()) {
                if (child->physicsRecordsBelow() != 0) {
                    walk.push_back(child.get());
                }
            }
        }
    }
}

void Physics::Impl::noteMovedObject(const GameObject& o) {
    const auto* entry = static_cast<const OnObject*>(o.physicsRecord());
    if (entry == nullptr) {
        return;
    }
    for (ColliderProxy* p = entry->colliders; p != nullptr; p = p->nextOnObject) {
        if (p->body != nullptr) {
            p->body->syncPass = syncPass;
        }
        // Parts move with their body (syncBody); riders of a body are placed here like any other.
        if (p->inWorld && p->syncPass != syncPass) {
            p->syncPass = syncPass;
            syncStandalone(*p);
        }
    }
    for (BodyProxy* b = entry->bodies; b != nullptr; b = b->nextOnObject) {
        b->syncPass = syncPass;
    }
}

void Physics::Impl::sync(bool force, bool step) {
    if (filtersDirty) {
        refilter();
    }
    // A layer change between steps must reach the next query too, not only the next step.
    if (GameObject::layerStamp() != syncedLayerStamp) {
        syncedLayerStamp = GameObject::layerStamp();
        checkLayers();
    }
    if (shapesDirty) {
        shapesDirty = false;
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (colliders[i]->shapeDirty) {
                ColliderProxy& p = *colliders[i];
                buildShape(p);
                rehome(p);
            }
        }
    }
    const bool placeLimbs = force || step;
    if (!force && Transform::poseStamp() == syncedStamp && !(step && pendingLimbs > 0)) {
        return;
    }
    const bool everyBody = force || host == nullptr;
    if (force) {
        for (size_t i = 0; i < colliders.size(); ++i) {
            if (colliders[i]->inWorld) {
                syncStandalone(*colliders[i]);
            }
        }
    } else if (host != nullptr) {
        syncMoved(host->movedTransforms());
    }
    // Only a body that the moved transforms reach can have moved (in the order of the list, as always).
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyProxy& b = *bodies[i];
        if (everyBody || b.syncPass == syncPass || (placeLimbs && b.posePending)) {
            syncBody(b, !placeLimbs);
        }
    }
    if (host != nullptr) {
        Transform::clearMoved(host->movedTransforms());
    }
    syncedStamp = Transform::poseStamp();
}

void Physics::Impl::syncStandalone(ColliderProxy& p) {
    if (p.collider->transform().lossyScale() != p.builtScale) {
        removeFromWorld(p);
        buildShape(p);
        p.object->setCollisionShape(p.shape.get());
        addToWorld(p);
    }
    p.object->setWorldTransform(standalonePose(p));
    world.updateSingleAabb(p.object.get());
}

void Physics::Impl::placeKinematic(BodyProxy& b, const Vec3& position, const Quat& rotation) {
    if (b.posePending) {
        b.posePending = false;
        --pendingLimbs;
    }
    b.placedPosition = position;
    b.placedRotation = rotation;
    // Bullet derives a kinematic body's velocity from where it was and where it is now.
    b.body->setWorldTransform(btTransform(toBt(rotation), toBt(position)));
    world.updateSingleAabb(b.body.get());
}

void BodyProxy::followPlacedPose(float step) {
    // Bullet works a kinematic body's velocities out of its two poses' matrices (a matrix-to-rotation and an arc
    // cosine per body and step, for every limb of a crowd). The placed rotations are at hand, and the half-angle
    // sine series below is exact to 0.1 % for turns up to 60 degrees a step (a limb turns a few degrees).
    const float perSecond = 1.0f / step;
    const Vec3 linear = (placedPosition - stepPosition) * perSecond;
    Quat turn = placedRotation * glm::conjugate(stepRotation);
    if (turn.w < 0.0f) {
        turn = -turn;  // the short way round
    }
    const Vec3 halfSine(turn.x, turn.y, turn.z);
    const float s2 = glm::dot(halfSine, halfSine);
    const Vec3 angular = halfSine * (2.0f * (1.0f + s2 * (1.0f / 6.0f + s2 * (3.0f / 40.0f))) * perSecond);
    body->setLinearVelocity(toBt(linear));
    body->setAngularVelocity(toBt(angular));
    stepPosition = placedPosition;
    stepRotation = placedRotation;
}

void Physics::Impl::syncBody(BodyProxy& b, bool deferLimbs) {
    Transform& t = b.rigidbody->transform();
    btRigidBody& body = *b.body;
    const bool kinematic = b.rigidbody->isKinematic_;
    if (kinematic && deferLimbs && b.rigidbody->limb_ && chainChanged(t)) {
        if (!b.posePending) {
            b.posePending = true;
            ++pendingLimbs;
        }
    } else if ((kinematic && b.posePending) || chainChanged(t)) {
        const Vec3 position = t.position();
        const Quat rotation = t.rotation();
        if (kinematic) {
            placeKinematic(b, position, rotation);
        } else if (position != b.writtenPosition || rotation != b.writtenRotation) {
            // Game code placed a dynamic body: a teleport, keeping its velocity.
            body.setWorldTransform(btTransform(toBt(rotation), toBt(position)));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.activate(true);
            b.writtenPosition = position;
            b.writtenRotation = rotation;
            world.updateSingleAabb(&body);
        }
    }
    bool partsMoved = false;
    for (ColliderProxy* p : b.parts) {
        Transform& pt = p->collider->transform();
        if (chainChanged(pt, &t)) {
            partsMoved = true;
            if (pt.lossyScale() != p->builtScale) {
                buildShape(*p);
            }
        }
    }
    if (partsMoved) {
        rebuildParts(b);
    }
}

void Physics::Impl::refilter() {
    filtersDirty = false;
    for (auto& p : colliders) {
        if (p->inWorld) {
            removeFromWorld(*p);
            addToWorld(*p);
        }
    }
    for (auto& b : bodies) {
        if (b->inWorld) {
            removeFromWorld(*b);
            addToWorld(*b);
        }
    }
}

void Physics::Impl::checkLayers() {
    for (auto& p : colliders) {
        if (p->inWorld && p->collider->gameObject().layer() != p->layer) {
            removeFromWorld(*p);
            addToWorld(*p);
        }
    }
    for (auto& b : bodies) {
        bool moved = b->inWorld && b->rigidbody->gameObject().layer() != b->layer;
        for (const ColliderProxy* p : b->parts) {
            moved = moved || p->collider->gameObject().layer() != p->layer;
        }
        if (moved) {
            rebuildParts(*b);
        }
    }
}

void Physics::Impl::beforeStep(float step) {
    for (ConstantForce* f : constantForces) {
        Rigidbody* rb = f->gameObject().getComponent<Rigidbody>();
        if (rb == nullptr || rb->proxy_.ptr == nullptr) {
            continue;
        }
        const Quat q = rb->transform().rotation();
        rb->pendingForce_ += f->force + q * f->relativeForce;
        rb->pendingTorque_ += f->torque + q * f->relativeTorque;
    }
    for (auto& proxy : bodies) {
        BodyProxy& b = *proxy;
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        const Vec3 force = rb.pendingForce_ + rb.pendingAcceleration_ * rb.mass_;
        const Vec3 torque = rb.pendingTorque_;
        const Vec3 spin = rb.pendingAngularAcceleration_ * step;
        rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vec3(0.0f);
        if (rb.isKinematic_ || !b.inWorld) {
            b.linearBefore = body.getLinearVelocity();
            b.angularBefore = body.getAngularVelocity();
            continue;
        }
        if (force != Vec3(0.0f) || torque != Vec3(0.0f) || spin != Vec3(0.0f)) {
            body.activate(true);
            body.applyCentralForce(toBt(force));
            body.applyTorque(toBt(torque));
            body.setAngularVelocity(body.getAngularVelocity() + toBt(spin) * body.getAngularFactor());
        }
        if (rb.drag_ > 0.0f) {
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag_ * step));
        }
        if (rb.angularDrag_ > 0.0f) {
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag_ * step));
        }
        b.linearBefore = body.getLinearVelocity();
        b.angularBefore = body.getAngularVelocity();
    }
}

void Physics::Impl::afterStep() {
    const bool wasSynced = syncedStamp == Transform::poseStamp();
    // A limb under another limb (a ragdoll's shin under its thigh) is written after its parent, so the parent's
    // move does not carry the child off the pose the simulation gave it.
    writeOrder.clear();
    bool nested = false;
    for (auto& proxy : bodies) {
        BodyProxy& b = *proxy;
        if (b.rigidbody->isKinematic_ || !b.inWorld || !b.body->isActive()) {
            continue;
        }
        nested = nested || b.nested;
        writeOrder.emplace_back(b.depth, &b);
    }
    if (nested) {
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    }
    for (auto& [depth, proxy] : writeOrder) {
        BodyProxy& b = *proxy;
        btRigidBody& body = *b.body;
        Transform& t = b.rigidbody->transform();
        const btTransform& pose = body.getWorldTransform();
        t.setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
        // Bullet refreshed the bounds before it moved the body; queries until the next step need the new ones.
        world.updateSingleAabb(&body);
        for (ColliderProxy* rider : b.riders) {
            syncStandalone(*rider);
        }
    }
    // What moved here is what the simulation already holds.
    if (wasSynced) {
        syncedStamp = Transform::poseStamp();
    }
}

}  // namespace engine
