#pragma once
// Bullet behind the physics components: the records that tie a collider or a rigid body to its Bullet objects.
// Only the physics module's own .cpp files include this header.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LimbBroadphase.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace detail {

struct BodyProxy;

// What a Bullet collision object's user pointer holds, told apart by its user index.
enum ProxyKind : int { kColliderProxy = 1, kBodyProxy = 2 };

/// One enabled collider in the simulation. It either stands alone with its own collision object (static
/// geometry, a trigger, a character) or is a child of its rigid body's compound shape.
struct ColliderProxy {
    Physics::Impl* owner = nullptr;
    Collider* collider = nullptr;
    CharacterController* character = nullptr;  // set when the collider is one
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // when standing alone
    BodyProxy* body = nullptr;                  // the body it moves with; null when static
    int childIndex = -1;                        // its child in the body's compound; -1 when standing alone
    Vec3 builtScale{1.0f};                      // the lossy scale the shape was built for
    int layer = 0;                              // the layer its collision filter was made for
    size_t slot = 0;                            // index in Impl::colliders
    ColliderProxy* nextOnObject = nullptr;      // the next collider of the same object (Impl::byObject)
    uint64_t syncPass = 0;                      // the last sync that placed it
    bool inWorld = false;
    bool shapeDirty = false;
};

/// One enabled rigid body: a Bullet body whose compound shape holds the solid colliders it carries. Triggers it
/// carries ride along as standalone objects.
struct BodyProxy {
    Physics::Impl* owner = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> parts;   // compound child i is parts[i]
    std::vector<ColliderProxy*> riders;  // triggers carried along
    Vec3 writtenPosition{0.0f};          // the pose last written to the transform
    Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btVector3 linearBefore{0, 0, 0};     // velocities just before the last step, for contact reports
    btVector3 angularBefore{0, 0, 0};
    LayerMask rayLayers = 0;             // the layers of its parts, which rays test
    int layer = 0;
    size_t slot = 0;
    BodyProxy* nextOnObject = nullptr;  // the next body on the same object (Impl::bodiesByObject)
    uint64_t syncPass = 0;              // the last sync that found its transform or a part's moved
    bool inWorld = false;
    bool partsDirty = false;
    bool posePending = false;  // a limb moved since the last step placed it
    bool livingLimb = false;   // a kinematic ragdoll limb: filed in the broadphase's limb tree
    const void* limbOwner = nullptr;  // its character (the ragdoll), which the limb tree files it with
    // A living limb's velocity comes from where physics placed it and where it stood at the last step.
    Vec3 placedPosition{0.0f};
    Quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 stepPosition{0.0f};
    Quat stepRotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// A living limb's velocities over the step just begun, from the move since the last one.
    void followPlacedPose(float step);
    bool direct = false;  // a single part at the body's origin: the body uses its shape, not the compound
    int depth = 0;        // of its object in the tree, when it sits below another body (a ragdoll's limb)
    bool nested = false;
};

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// The character a collision object is a living ragdoll limb of (the broadphase files those apart), or null.
inline const void* livingLimbOwner(const btCollisionObject& object) {
    if (object.getUserIndex() != kBodyProxy) {
        return nullptr;
    }
    const auto* body = static_cast<const BodyProxy*>(object.getUserPointer());
    return body->livingLimb ? body->limbOwner : nullptr;
}

/// The collider a Bullet hit refers to: `childIndex` picks the part of a body's compound.
inline Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    if (object == nullptr) {
        return nullptr;
    }
    if (object->getUserIndex() == kColliderProxy) {
        return static_cast<ColliderProxy*>(object->getUserPointer())->collider;
    }
    if (object->getUserIndex() != kBodyProxy) {
        return nullptr;
    }
    const auto* body = static_cast<BodyProxy*>(object->getUserPointer());
    if (body->direct && !body->parts.empty()) {
        return body->parts.front()->collider;
    }
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->parts.size()) {
        return nullptr;
    }
    return body->parts[static_cast<size_t>(childIndex)]->collider;
}

/// Whether a broadphase entry could hold something a query with this mask wants. It reads the entry's filter
/// group (a standalone collider's layer bit; a body's own layer and its parts' layers) and the object's flags
/// (triggers take no contact response), which Bullet touches anyway: queries cost no more than Bullet's own.
inline bool mayMatch(const btBroadphaseProxy* proxy, LayerMask mask, bool hitTriggers) {
    if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) {
        return false;
    }
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

/// The exact test for a body's part, whose layer may differ from the body's.
inline bool partMatches(const btCollisionObject* object, const Collider& collider, LayerMask mask) {
    return object->getUserIndex() != kBodyProxy || (layerBit(collider.gameObject().layer()) & mask) != 0;
}

inline bool matches(const Collider& collider, LayerMask mask, bool hitTriggers) {
    return (layerBit(collider.gameObject().layer()) & mask) != 0 && (hitTriggers || !collider.isTrigger());
}

/// A pair of colliders in contact, lower creation index first.
struct ContactPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint64_t keyA = 0;
    uint64_t keyB = 0;
    const btPersistentManifold* manifold = nullptr;  // valid only during the afterSimulate that found it
    bool aIsBody0 = true;
    bool trigger = false;

    bool operator<(const ContactPair& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    bool sameAs(const ContactPair& o) const { return keyA == o.keyA && keyB == o.keyB; }
};

enum class ContactEventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };

struct ContactEvent {
    ContactEventKind kind = ContactEventKind::TriggerEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Collision forA;
    Collision forB;
};

/// Which broadphase pairs the world keeps: those the layers allow, except two pieces of static geometry, which
/// never need each other. Without it a floor under 50,000 crates held 50,000 pairs that every step walked.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
            (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) {
            return false;
        }
        return !fixed(a) || !fixed(b);
    }
    static bool fixed(const btBroadphaseProxy* p) {
        const int flags = static_cast<const btCollisionObject*>(p->m_clientObject)->getCollisionFlags();
        return (flags & btCollisionObject::CF_STATIC_OBJECT) != 0 && (flags & btCollisionObject::CF_KINEMATIC_OBJECT) == 0;
    }
};

/// The dynamics world with two of its per-step passes over every collision object narrowed to the rigid bodies:
/// refreshing bounds (of the bodies the simulation moves) and saving kinematic poses. Static geometry, standalone
/// colliders and kinematic bodies get their bounds when they move (Physics::Impl::syncStandalone, syncBody), so a
/// map's static colliders and a crowd's limbs cost these passes nothing.
struct SteppedWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    const std::vector<std::unique_ptr<BodyProxy>>* bodies = nullptr;

    void updateAabbs() override {
        for (const auto& b : *bodies) {
            // A kinematic body moves only when physics places it, which refreshes its bounds there and then.
            if (b->inWorld && b->body->isActive() && !b->body->isKinematicObject()) {
                updateSingleAabb(b->body.get());
            }
        }
    }

    void saveKinematicState(btScalar timeStep) override {
        for (const auto& b : *bodies) {
            btRigidBody& body = *b->body;
            if (!b->inWorld || body.getActivationState() == ISLAND_SLEEPING || !body.isKinematicObject()) {
                continue;
            }
            if (b->livingLimb) {
                b->followPlacedPose(timeStep);
            } else {
                body.saveKinematicState(timeStep);
            }
        }
    }
};

}  // namespace detail

struct Physics::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    detail::LimbBroadphase broadphase{&detail::livingLimbOwner};
    btSequentialImpulseConstraintSolver solver;
    detail::SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape placeholder{0.05f};  // the shape of a body that carries no solid collider
    detail::PairFilter pairFilter;

    std::vector<std::unique_ptr<detail::ColliderProxy>> colliders;
    std::vector<std::unique_ptr<detail::BodyProxy>> bodies;
    std::vector<ConstantForce*> constantForces;
    std::vector<btTypedConstraint*> joints;  // ragdoll joints in the world; each RagdollJoint owns its own
    std::vector<std::pair<int, detail::BodyProxy*>> writeOrder;  // scratch: bodies written back parents first
    std::array<LayerMask, kLayerCount> layerMasks{};
    Vec3 gravity{0.0f, -9.81f, 0.0f};

    uint64_t syncedStamp = ~uint64_t{0};
    uint64_t syncedLayerStamp = 0;
    bool filtersDirty = false;
    bool shapesDirty = false;
    bool adopted = false;

    // Contacts: the pairs touching after the last step, and scratch reused every step.
    std::vector<detail::ContactPair> pairs;
    std::vector<detail::ContactPair> found;
    std::vector<detail::ContactEvent> events;
    bool delivering = false;
    // Colliders and bodies by object, so that a moved transform finds what it carries without a look at any
    // other, and a sync visits only the bodies below a moved transform.
    struct OnObject {
        detail::ColliderProxy* colliders = nullptr;  // chained by nextOnObject
        detail::BodyProxy* bodies = nullptr;         // likewise
    };
    std::unordered_map<const GameObject*, OnObject> byObject;  // each object's entry is its physicsRecord()
    World* host = nullptr;                                // the world whose moved transforms sync reads
    uint64_t syncPass = 0;
    int pendingLimbs = 0;                                 // bodies with posePending set
    std::vector<const GameObject*> walk;                  // scratch of syncMoved
    std::vector<const btCollisionObject*> candidates;     // overlapSphere's broadphase finds
    std::vector<std::pair<float, Collider*>> overlaps;    // and what really overlaps, with its distance

    // --- registration (Collider, Rigidbody, CharacterController, ConstantForce) ---
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    /// The object's entry in byObject, made and recorded on the object when new.
    OnObject& recordOf(GameObject& object);
    void unlinkFromObject(detail::ColliderProxy& proxy);
    void unlinkFromObject(detail::BodyProxy& proxy);
    /// A destroyed collider: its remaining trigger pairs end now, while it still exists.
    void forgetCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void refreshBodyType(detail::BodyProxy& body);
    /// Takes the joints that hold a body out of the world before the body goes.
    void dropJointsOf(btRigidBody& body);
    void addJoint(btTypedConstraint& joint);
    void removeJoint(btTypedConstraint& joint);
    void refreshBodyMass(detail::BodyProxy& body);
    void adoptExisting(World& world);

    // --- placement ---
    /// Puts a collider where it belongs now: into the body it moves with, or standing alone.
    void rehome(detail::ColliderProxy& proxy, bool rebuild = true);
    void detach(detail::ColliderProxy& proxy);
    void attachStandalone(detail::ColliderProxy& proxy);
    void rebuildParts(detail::BodyProxy& body);
    detail::BodyProxy* ownerFor(const Collider& collider) const;
    void addToWorld(detail::ColliderProxy& proxy);
    void removeFromWorld(detail::ColliderProxy& proxy);
    void addToWorld(detail::BodyProxy& body);
    void removeFromWorld(detail::BodyProxy& body);
    void buildShape(detail::ColliderProxy& proxy);
    btTransform standalonePose(const detail::ColliderProxy& proxy) const;
    btTransform bodyPose(const detail::BodyProxy& body) const;

    // --- stepping ---
    /// Brings the simulation up to date with the moved transforms. Kinematic limbs wait for the physics step's
    /// sync (`step`): a crowd's animated limbs are placed once a step, not before every query of every frame.
    void sync(bool force, bool step = false);
    /// Whether `t` or an ancestor below `stop` moved since the last sync; notes what it found for clearing.
    bool chainChanged(const Transform& t, const Transform* stop = nullptr) const;
    /// Places the standalone colliders on and below every transform moved since the last sync.
    void syncMoved(const std::vector<Transform*>& moved);
    /// One object of a moved subtree: places its standalone colliders and marks its bodies for syncBody.
    void noteMovedObject(const GameObject& object);
    void syncStandalone(detail::ColliderProxy& proxy);
    void syncBody(detail::BodyProxy& body, bool deferLimbs);
    void placeKinematic(detail::BodyProxy& body, const Vec3& position, const Quat& rotation);
    void refilter();
    void checkLayers();
    void beforeStep(float step);
    void afterStep();
    void gatherContacts();
    void deliverEvents();
    void fillCollision(const detail::ContactPair& pair, bool forA, Collision& out) const;
};

}  // namespace engine
