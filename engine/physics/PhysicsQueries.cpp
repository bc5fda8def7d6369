// Ray casts, sphere casts and sphere overlaps.

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/RayCast.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::toBt;
using detail::toVec;

namespace {

// Shortest direction the casts accept. They divide by the direction's length, so a zero or nearly
// zero vector is turned away first and counts as no hit.
constexpr float kTinyLength = 1e-8f;

// Bullet reports the struck child of a compound in m_triangleIndex and passes no shape info for a
// plain shape, so -1 stands for "no child".
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info != nullptr ? info->m_triangleIndex : -1; }

/// The nearest accepted hit.
struct NearestRay final : btCollisionWorld::RayResultCallback {
    NearestRay(LayerMask m, bool t) : mask(m), triggers(t) {}

    // Replaces Bullet's own group and mask test. A proxy can stand for a body with several parts,
    // so this is only a first sieve; addSingleResult checks the part actually struck.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::mayMatch(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = detail::colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // A refused hit returns the fraction unchanged. Returning r.m_hitFraction here would cut
        // the ray short at a collider the caller did not ask for and hide those behind it.
        if (c == nullptr || !detail::partMatches(r.m_collisionObject, *c, mask)) {
            return m_closestHitFraction;
        }
        // Shortens the ray, so Bullet goes on to look only for nearer hits. The caller multiplies
        // this fraction by its reach: 0.25 of a 40 unit ray is a distance of 10.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Bullet may hand over the normal in the object's own frame. Only the basis is applied,
        // because a direction must be rotated but not moved.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    LayerMask mask;
    bool triggers;
    // Stays null until a hit is accepted; raycast reads that as a miss.
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

/// Every accepted hit, written straight into the caller's list.
struct EveryRay final : btCollisionWorld::RayResultCallback {
    // Keeps a reference to the caller's list and only appends, so raycastAll empties the list
    // beforehand.
    EveryRay(LayerMask m, bool t, std::vector<RaycastHit>& out, const Vec3& o, const Vec3& d, float length)
        : mask(m), triggers(t), hits(out), origin(o), direction(d), maxDistance(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::mayMatch(proxy, mask, triggers);
    }

    // Never lowers m_closestHitFraction, unlike NearestRay, so an accepted hit does not stop
    // farther ones from arriving. They come in whatever order Bullet visits them, and raycastAll
    // sorts them afterwards.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = detail::colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        if (c == nullptr || !detail::partMatches(r.m_collisionObject, *c, mask)) {
            return m_closestHitFraction;
        }
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = c;
        hit.gameObject = &c->gameObject();
        hit.rigidbody = c->attachedRigidbody();
        // Needs maxDistance to be the capped length the ray was really cast with, and direction to
        // be a unit vector. A fraction of 0.3 on a 50 unit ray gives 15, and the point lies 15
        // along the direction.
        hit.distance = r.m_hitFraction * maxDistance;
        hit.point = origin + direction * hit.distance;
        hit.normal = math::normalized(toVec(n));
        hits.push_back(hit);
        return m_closestHitFraction;  // keep going: every hit counts
    }

    LayerMask mask;
    bool triggers;
    std::vector<RaycastHit>& hits;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
};

/// The nearest accepted hit on a collider outside one object's tree. Hits as near as the best so far still reach
/// it (the ray's reach is kept a hair beyond the best), so that of two at the same distance the older collider
/// wins, as in raycastAll's order.
struct NearestPast final : btCollisionWorld::RayResultCallback {
    NearestPast(const GameObject& s, LayerMask m, bool t, float length)
        : skipped(s), mask(m), triggers(t), reach(length) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::mayMatch(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = detail::colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // The tree test comes last, so it is asked only of hits that would otherwise win. A
        // skipped object leaves the reach as it was, and colliders behind it can still be found.
        if (c == nullptr || !detail::partMatches(r.m_collisionObject, *c, mask) || !nearer(*c, r.m_hitFraction) ||
            skips(c->gameObject())) {
            return m_closestHitFraction;
        }
        collider = c;
        distance = r.m_hitFraction * reach;
        m_collisionObject = r.m_collisionObject;
        // Keeps the ray slightly longer than the best hit. After a hit at 0.5 the limit is about
        // 0.500005, so another collider at exactly 0.5 is still reported and can win the tie. The
        // cap at 1 stops the window from passing the ray's end. As this is no longer the hit's own
        // fraction, the distance is stored separately.
        m_closestHitFraction = std::min(1.0f, r.m_hitFraction * (1.0f + kTieWindow));
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    // Makes the result independent of visiting order. With colliders 3 and 7 both at distance 5,
    // number 3 wins whether it arrives first or second; a hit inside the tie window but farther
    // than the best is refused here.
    bool nearer(const Collider& c, btScalar fraction) const {
        const float d = fraction * reach;
        return collider == nullptr || d < distance ||
               (d == distance && c.creationIndex() < collider->creationIndex());
    }
    bool skips(const GameObject& object) const { return &object == &skipped || object.isDescendantOf(skipped); }

    /// The hit kept, as a query reports it; false when there is none.
    bool report(const Vec3& origin, const Vec3& dir, RaycastHit& hit) const {
        if (collider == nullptr) {
            return false;
        }
        // The values follow the order of RaycastHit's members, so reordering that struct means
        // changing this line too. The distance comes from the stored field, not from
        // m_closestHitFraction, which includes the tie window.
        hit = RaycastHit{collider, &collider->gameObject(), collider->attachedRigidbody(), origin + dir * distance,
                         math::normalized(toVec(normal)), distance};
        return true;
    }

    static constexpr float kTieWindow = 1e-5f;  // far wider than the rounding of two equal distances
    const GameObject& skipped;
    LayerMask mask;
    bool triggers;
    // Length of the cast. raycastPast builds the ray's end from this same field, which keeps
    // fractions and distances in step.
    float reach;
    Collider* collider = nullptr;
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};
};

/// The first collider a swept sphere touches, skipping those it starts inside.
struct NearestSweep final : btCollisionWorld::ConvexResultCallback {
    NearestSweep(LayerMask m, bool t) : mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return detail::mayMatch(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = detail::colliderOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        // A fraction of zero means the sphere already touches the collider at its start. Such a
        // hit is dropped without shortening the sweep, so the first collider farther along is
        // still found.
        if (c == nullptr || !detail::partMatches(r.m_hitCollisionObject, *c, mask) || r.m_hitFraction <= 0.0f) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite its name, Bullet fills this member with a world space point, so it needs no
        // transform, unlike the normal below.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    LayerMask mask;
    bool triggers;
    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

/// Collision objects whose bounds meet a box.
struct BoundsQuery final : btBroadphaseAabbCallback {
    BoundsQuery(LayerMask m, bool t, std::vector<const btCollisionObject*>& out) : mask(m), triggers(t), found(out) {}

    // Gathers candidates only: bounds that meet the box do not prove contact, and overlapSphere
    // measures the exact distance later. Returning true asks for further proxies.
    bool process(const btBroadphaseProxy* proxy) override {
        if (detail::mayMatch(proxy, mask, triggers)) {
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        return true;
    }

    LayerMask mask;
    bool triggers;
    std::vector<const btCollisionObject*>& found;
};

/// Signed distance from a world point to a shape placed at `pose` (negative inside).
float surfaceDistance(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
    // In the shape's own frame the box, sphere and capsule are centred on the origin, which the
    // formulas below depend on.
    const btVector3 p = pose.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // Each component of q tells how far the point lies beyond that pair of faces. With
            // half extents of 1, the point (3, 0, 0) gives q = (2, -1, -1) and distance 2; the
            // point (0.5, 0, 0) gives (-0.5, -1, -1) and -0.5, the way out through the nearest
            // face.
            const btVector3 q = p.absolute() - half;
            const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
            return outside.length() + std::min(std::max({q.x(), q.y(), q.z()}), 0.0f);
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // Finds the nearest point on the core segment; Bullet's half height leaves out the
            // round caps. With half height 1 and radius 0.5, a point 3 up the axis clamps to 1,
            // and 2 - 0.5 gives 1.5.
            onAxis[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return (p - onAxis).length() - capsule.getRadius();
        }
        default:
            // Zero passes overlapSphere's test for any radius it accepts, so for other shapes the
            // bounds and the filters alone decide.
            return 0.0f;
    }
}

}  // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit, QueryTriggers triggers) {
    const float length = math::length(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. The hit is left untouched on this path.
    if (length < kTinyLength || !(maxDistance > 0.0f)) {
        return false;
    }
    // Has to come before the cast, which reads the Bullet world.
    impl_->sync(false);
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    const Vec3 dir = direction / length;
    NearestRay cb(mask, triggers == QueryTriggers::Collide);
    detail::castRay(impl_->world, toBt(origin), toBt(origin + dir * reach), cb);
    if (cb.collider == nullptr) {
        return false;
    }
    hit.collider = cb.collider;
    hit.gameObject = &cb.collider->gameObject();
    hit.rigidbody = cb.collider->attachedRigidbody();
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = math::normalized(toVec(cb.normal));
    return true;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return raycast(origin, direction, maxDistance, mask, ignored, triggers);
}

// Passes the unnormalised difference, since raycast divides by its length. Two equal points give
// length zero and so no hit.
bool Physics::linecast(const Vec3& from, const Vec3& to, LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
    return raycast(from, to - from, math::length(to - from), mask, hit, triggers);
}

int Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                        std::vector<RaycastHit>& hits, QueryTriggers triggers) {
    // Cleared before the argument checks, so a refused call leaves an empty list and not the last
    // query's hits.
    hits.clear();
    const float length = math::length(direction);
    if (length < kTinyLength || !(maxDistance > 0.0f)) {
        return 0;
    }
    impl_->sync(false);
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    const Vec3 dir = direction / length;
    EveryRay cb(mask, triggers == QueryTriggers::Collide, hits, origin, dir, reach);
    detail::castRay(impl_->world, toBt(origin), toBt(origin + dir * reach), cb);
    // Equal distances fall back to creation order, which makes the result repeatable whatever
    // order Bullet reported the hits in.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->creationIndex() < b.collider->creationIndex();
    });
    return static_cast<int>(hits.size());
}

bool Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                         LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
    const float length = math::length(direction);
    if (length < kTinyLength || !(maxDistance > 0.0f) || !(radius > 0.0f)) {
        return false;
    }
    impl_->sync(false);
    const float reach = std::min(maxDistance, kMaxQueryDistance);
    const Vec3 dir = direction / length;
    const btSphereShape ball(radius);
    NearestSweep cb(mask, triggers == QueryTriggers::Collide);
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * reach));
    impl_->world.convexSweepTest(&ball, from, to, cb);
    if (cb.collider == nullptr) {
        return false;
    }
    hit.collider = cb.collider;
    hit.gameObject = &cb.collider->gameObject();
    hit.rigidbody = cb.collider->attachedRigidbody();
    // This is how far the centre travels, not the distance to the contact. A ball of radius 0.5
    // sent straight at a wall 10 away reports 9.5, while the point lies on the wall.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = toVec(cb.point);
    hit.normal = math::normalized(toVec(cb.normal));
    return true;
}

bool Physics::raycastPast(const GameObject& skipped, const Vec3& origin, const Vec3& direction, float maxDistance,
                          LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
    const float length = math::length(direction);
    if (length < kTinyLength || !(maxDistance > 0.0f)) {
        return false;
    }
    impl_->sync(false);
    const Vec3 dir = direction / length;
    NearestPast cb(skipped, mask, triggers == QueryTriggers::Collide, std::min(maxDistance, kMaxQueryDistance));
    detail::castRay(impl_->world, toBt(origin), toBt(origin + dir * cb.reach), cb);
    return cb.report(origin, dir, hit);
}

int Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& out,
                           QueryTriggers triggers) {
    out.clear();
    // Zero is allowed and asks which colliders contain or touch the centre point.
    if (radius < 0.0f) {
        return 0;
    }
    Impl& im = *impl_;
    im.sync(false);
    const bool withTriggers = triggers == QueryTriggers::Collide;
    // The candidate and overlap lists belong to the Impl and are reused by each call, so two
    // overlapSphere calls on one Physics must not run at the same time.
    im.candidates.clear();
    BoundsQuery query(mask, withTriggers, im.candidates);
    const btVector3 c = toBt(center);
    const btVector3 r(radius, radius, radius);
    im.broadphase.aabbTest(c - r, c + r, query);

    im.overlaps.clear();
    auto consider = [&](Collider& collider, const btCollisionShape& shape, const btTransform& pose) {
        if (!detail::matches(collider, mask, withTriggers)) {
            return;
        }
        const float d = surfaceDistance(shape, pose, c);
        if (d <= radius) {
            // Clamping puts every collider that holds the centre at distance 0. Depths of -0.3 and
            // -2 therefore tie, and creation order decides between them.
            im.overlaps.emplace_back(std::max(d, 0.0f), &collider);
        }
    };
    for (const btCollisionObject* object : im.candidates) {
        // The user index tells which type the untyped user pointer holds, so it must be checked
        // before either cast.
        if (object->getUserIndex() == detail::kColliderProxy) {
            const auto* p = static_cast<const ColliderProxy*>(object->getUserPointer());
            consider(*p->collider, *p->shape, object->getWorldTransform());
            continue;
        }
        const auto* b = static_cast<const BodyProxy*>(object->getUserPointer());
        for (const ColliderProxy* p : b->parts) {
            // A direct body's shape sits at the body's own transform. In a compound, the child's
            // pose is relative to the body, so the body transform goes on the left of the product.
            const btTransform pose = b->direct ? object->getWorldTransform()
                                               : object->getWorldTransform() * b->compound->getChildTransform(p->childIndex);
            consider(*p->collider, *p->shape, pose);
        }
    }
    std::sort(im.overlaps.begin(), im.overlaps.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->creationIndex() < b.second->creationIndex();
    });
    for (const auto& [distance, collider] : im.overlaps) {
        out.push_back(collider);
    }
    return static_cast<int>(out.size());
}

}  // namespace engine
