/*
 * Finds where a ray enters boxes, spheres and capsules by solving for the entry directly.
 * castRay() lets the broadphase pick candidate objects; BroadphaseRay filters each one, splits
 * compounds into children and passes hits to the callback. enterShape() moves the ray into the
 * shape's own space, where enterLocal() chooses the solver, and turns the normal back to world
 * space. Distances are fractions of the segment throughout, so results from different shapes
 * compare directly.
 */
#include "engine/physics/RayCast.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Larger than any fraction from 0 to 1, so taking the minimum over several pieces discards the
// misses.
constexpr btScalar kNoHit = BT_LARGE_FLOAT;

/// Where the segment o + t d (t in [0, 1]) enters a box of half extents `half` about the origin; kNoHit when it
/// misses or starts inside.
btScalar enterBox(const btVector3& o, const btVector3& d, const btVector3& half, btVector3& normal) {
    // Each axis bounds the box by a slab; the ray is in the box from the last slab entry to the
    // first slab exit. For half extents of 1, o = (-3, 0, 0) and d = (4, 0, 0), x gives 0.5 to 1,
    // y and z are skipped as parallel, and the entry is 0.5 with normal (-1, 0, 0).
    btScalar enter = -kNoHit;
    btScalar leave = kNoHit;
    int axis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        // Strict, so a ray starting exactly on a face and heading inward hits at fraction 0.
        inside = inside && std::fabs(o[i]) < half[i];
        if (d[i] == 0.0f) {
            if (std::fabs(o[i]) > half[i]) {
                return kNoHit;  // beside the slab and parallel to it
            }
            continue;
        }
        const btScalar a = (-half[i] - o[i]) / d[i];
        const btScalar b = (half[i] - o[i]) / d[i];
        const btScalar near = std::min(a, b);
        if (near > enter) {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, std::max(a, b));
    }
    // axis is still -1 for a ray of zero length. enter > leave means the ray left one slab before
    // it reached another, passing the box by.
    if (inside || axis < 0 || enter > leave || enter < 0.0f || enter > 1.0f) {
        return kNoHit;
    }
    normal.setZero();
    // The face hit belongs to the slab entered last, and its normal points against the ray.
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return enter;
}

/// The same for a sphere of radius r about `center`.
btScalar enterSphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r) {
    const btVector3 m = o - center;
    // Unlike the box, a start exactly on the surface counts as inside.
    const btScalar c = m.length2() - r * r;
    if (c <= 0.0f) {
        return kNoHit;  // starts inside
    }
    const btScalar a = d.length2();
    const btScalar b = m.dot(d);
    // b is half the usual linear term, so the factors 2 and 4 drop out. With o = (-3, 0, 0), d =
    // (4, 0, 0) and r = 1 at the origin: a = 16, b = -12, c = 8, disc = 16, and t = (12 - 4) / 16
    // = 0.5. The smaller root is the entry.
    const btScalar disc = b * b - a * c;
    // The test on a also keeps the division below from dividing by zero.
    if (a <= 0.0f || b >= 0.0f || disc < 0.0f) {
        return kNoHit;  // still, heading away, or passing by
    }
    const btScalar t = (-b - std::sqrt(disc)) / a;
    return t <= 1.0f ? std::max(t, btScalar(0)) : kNoHit;
}

/// The same for a capsule along `axis`: the straight part from -halfHeight to halfHeight, caps of radius r.
btScalar enterCapsule(const btVector3& o, const btVector3& d, int axis, btScalar halfHeight, btScalar r,
                      btVector3& normal) {
    btVector3 low(0, 0, 0);
    btVector3 high(0, 0, 0);
    low[axis] = -halfHeight;
    high[axis] = halfHeight;
    // Inside when the nearest point of the axis segment is within the radius.
    btVector3 onAxis(0, 0, 0);
    onAxis[axis] = std::clamp(o[axis], -halfHeight, halfHeight);
    if ((o - onAxis).length2() <= r * r) {
        return kNoHit;
    }
    btScalar best = kNoHit;
    // The side: the infinite cylinder, where the entry lies along the straight part.
    btVector3 flatO = o;
    btVector3 flatD = d;
    // Without the axis component this is a circle in a plane, yet t remains the fraction along the
    // full ray.
    flatO[axis] = 0.0f;
    flatD[axis] = 0.0f;
    const btScalar a = flatD.length2();
    const btScalar b = flatO.dot(flatD);
    const btScalar c = flatO.length2() - r * r;
    // A start within the infinite cylinder but beyond an end can enter only through a cap. With
    // radius 0.5 and halfHeight 1 along Y, a ray from y = 3 straight down to y = -1 has a = 0 and
    // meets the top cap at 0.375, where y = 1.5.
    if (a > 0.0f && c > 0.0f && b < 0.0f) {
        const btScalar disc = b * b - a * c;
        if (disc >= 0.0f) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[axis] + t * d[axis];
            if (t >= 0.0f && t <= 1.0f && along >= -halfHeight && along <= halfHeight) {
                best = t;
            }
        }
    }
    // The caps; the nearest entry of the three pieces is the capsule's.
    best = std::min({best, enterSphere(o, d, low, r), enterSphere(o, d, high, r)});
    if (best == kNoHit) {
        return kNoHit;
    }
    const btVector3 at = o + d * best;
    btVector3 core(0, 0, 0);
    // The normal points away from the nearest point of the core segment: square to the axis on the
    // side, away from the cap's centre on a cap.
    core[axis] = std::clamp(at[axis], -halfHeight, halfHeight);
    normal = (at - core).normalized();
    return best;
}

/// One convex piece in its own space.
btScalar enterLocal(const btCollisionShape& shape, const btVector3& o, const btVector3& d, btVector3& normal) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet stores box half extents reduced by the collision margin; this call gives the
            // full size.
            return enterBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), normal);
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btScalar t = enterSphere(o, d, btVector3(0, 0, 0), r);
            if (t != kNoHit) {
                normal = (o + d * t).normalized();
            }
            return t;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return enterCapsule(o, d, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(), normal);
        }
        // A compound ends here too, so callers must pass its children one at a time.
        default:
            return kNoHit;
    }
}

bool isExactPiece(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

/// The broadphase walk of btCollisionWorld::rayTest, each object it finds tested here.
struct BroadphaseRay final : btBroadphaseRayCallback {
    BroadphaseRay(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& cb)
        : from(f), to(t), callback(cb) {
        // The broadphase reads these inherited fields to test bounding boxes. The direction has
        // unit length, so m_lambda_max is the ray's length in world units.
        btVector3 dir = to - from;
        const btScalar length = dir.length();
        if (length > 0.0f) {
            dir /= length;
        }
        for (int i = 0; i < 3; ++i) {
            // A large number stands in for the inverse of a zero component, avoiding a division by
            // zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start.
        if (callback.m_closestHitFraction == 0.0f) {
            return false;
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (callback.needsCollision(object->getBroadphaseHandle())) {
            test(*object);
        }
        return true;
    }

    void test(btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        // One unsupported child sends the whole compound to Bullet's test, which reports to the
        // same callback.
        if (!hasExactRayTest(shape)) {
            const btTransform start(btQuaternion::getIdentity(), from);
            const btTransform end(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(start, end, &object, &shape, object.getWorldTransform(), callback);
            return;
        }
        if (!shape.isCompound()) {
            report(object, shape, object.getWorldTransform(), nullptr);
            return;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            // The child index goes in the triangle slot, with -1 as the part. This record lives
            // only for the call, so a callback must copy what it wants to keep.
            btCollisionWorld::LocalShapeInfo part{-1, i};
            report(object, *compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i),
                   &part);
        }
    }

    void report(const btCollisionObject& object, const btCollisionShape& piece, const btTransform& pose,
                btCollisionWorld::LocalShapeInfo* part) {
        btScalar fraction = 0.0f;
        btVector3 normal(0, 0, 0);
        // Only hits nearer than the callback's current limit pass. While that limit is 1, a
        // surface exactly at the ray's end is not reported.
        if (!enterShape(piece, pose, from, to, fraction, normal) || !(fraction < callback.m_closestHitFraction)) {
            return;
        }
        btCollisionWorld::LocalRayResult result(&object, part, normal, fraction);
        // The flag says the normal is already in world space.
        callback.addSingleResult(result, true);
    }

    btVector3 from;
    btVector3 to;
    btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

bool hasExactRayTest(const btCollisionShape& shape) {
    if (!shape.isCompound()) {
        return isExactPiece(shape);
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // Children must be simple pieces, so a nested compound fails. An empty compound passes and
    // yields no hits.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!isExactPiece(*compound.getChildShape(i))) {
            return false;
        }
    }
    return true;
}

bool enterShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                btScalar& fraction, btVector3& normal) {
    const btVector3 o = pose.invXform(from);
    // The basis is a pure rotation, so its transpose is its inverse. Lengths are kept, and the
    // local fraction holds in world space too.
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    btVector3 local(0, 0, 0);
    const btScalar t = enterLocal(shape, o, d, local);
    if (t == kNoHit) {
        return false;
    }
    // The outputs are written only on a hit.
    fraction = t;
    normal = pose.getBasis() * local;
    return true;
}

void castRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    BroadphaseRay walk(from, to, callback);
    world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace engine::detail
