#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using detail::toBt;
using detail::toVec;

namespace {

constexpr float kTiny = 1e-6f;
constexpr int kMaxSlides = 4;
constexpr float kEdgeProbe = 0.02f;
constexpr float kNoGround = -1e30f;
const Vec3 kUp{0.0f, 1.0f, 0.0f};

/// The nearest solid thing in the way of the capsule, ignoring the character itself and surfaces it is
/// moving away from (those it merely touches at the start).
struct CapsuleSweep final : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const btCollisionObject* s, LayerMask m, const btVector3& d) : self(s), mask(m), direction(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && detail::mayMatch(proxy, mask, false);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = detail::colliderOf(r.m_hitCollisionObject, child);
        if (c == nullptr || !detail::partMatches(r.m_hitCollisionObject, *c, mask)) {
            return m_closestHitFraction;
        }
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) >= 0.0f) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;
        hit = true;
        return r.m_hitFraction;
    }

    const btCollisionObject* self;
    LayerMask mask;
    btVector3 direction;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    bool hit = false;
};

/// The nearest solid surface along a short ray, ignoring the character itself.
struct SurfaceRay final : btCollisionWorld::ClosestRayResultCallback {
    SurfaceRay(const btVector3& from, const btVector3& to, const btCollisionObject* s, LayerMask m)
        : ClosestRayResultCallback(from, to), self(s), mask(m) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && detail::mayMatch(proxy, mask, false);
    }

    const btCollisionObject* self;
    LayerMask mask;
};

struct SweepHit {
    bool hit = false;
    float distance = 0.0f;
    Vec3 normal{0.0f};
    Vec3 point{0.0f};
};

/// One move of one character: the capsule swept through the world in an up, a sideways and a down pass.
class Mover {
public:
    Mover(btCollisionWorld& world, const btCollisionObject& self, LayerMask mask, float skin, float slopeLimit)
        : world_(world),
          self_(self),
          shape_(static_cast<const btConvexShape&>(*self.getCollisionShape())),
          mask_(mask),
          skin_(skin),
          cosSlope_(std::cos(slopeLimit * math::kDegToRad)) {}

    SweepHit sweep(const Vec3& from, const Vec3& delta) const {
        const float length = math::length(delta);
        if (length < kTiny) {
            return {};
        }
        CapsuleSweep cb(&self_, mask_, toBt(delta / length));
        const btTransform a(btQuaternion::getIdentity(), toBt(from));
        const btTransform b(btQuaternion::getIdentity(), toBt(from + delta));
        world_.convexSweepTest(&shape_, a, b, cb);
        if (!cb.hit) {
            return {};
        }
        return {true, cb.m_closestHitFraction * length, math::normalized(toVec(cb.normal)), toVec(cb.point)};
    }

    bool walkable(const Vec3& normal) const { return normal.y >= cosSlope_; }

    /// Whether what the capsule came down on is ground it can stand on, and how high that ground is. Resting on
    /// the edge of a step, the contact normal leans out like a steep slope, so the face itself is looked at: a
    /// short ray straight down just inside the touched point.
    bool standsOn(const SweepHit& h, float& groundY) const {
        groundY = h.point.y;
        if (walkable(h.normal)) {
            return true;
        }
        const Vec3 inward = -math::normalized(Vec3(h.normal.x, 0.0f, h.normal.z));
        // Bullet's contact point on an edge can sit a couple of centimetres low: start the ray well above it.
        const Vec3 from = h.point + inward * kEdgeProbe + kUp * (5.0f * kEdgeProbe);
        const Vec3 to = from - kUp * (10.0f * kEdgeProbe);
        SurfaceRay ray(toBt(from), toBt(to), &self_, mask_);
        world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        if (!ray.hasHit() || !walkable(math::normalized(toVec(ray.m_hitNormalWorld)))) {
            return false;
        }
        groundY = ray.m_hitPointWorld.y();
        return true;
    }

    /// Moves as far as it can along `motion`, deflecting off what it meets. Walkable slopes turn the motion up
    /// the slope; walls and steep slopes only let it slide sideways. Every sweep looks a skin further than it
    /// goes: a sweep that ends exactly touching a surface does not report it.
    void slide(Vec3& center, Vec3 motion, uint32_t& flags) const {
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = math::length(motion);
            if (length < kTiny) {
                return;
            }
            const Vec3 dir = motion / length;
            const SweepHit h = sweep(center, dir * (length + skin_));
            if (!h.hit || h.distance - skin_ >= length) {
                center += motion;
                return;
            }
            const float travel = std::max(h.distance - skin_, 0.0f);
            center += dir * travel;
            Vec3 n = h.normal;
            if (!walkable(n)) {
                flags |= kCollidedSides;
                n.y = 0.0f;
                if (math::length(n) < kTiny) {
                    return;
                }
                n = math::normalized(n);
            }
            const Vec3 left = dir * (length - travel);
            motion = left - n * math::dot(left, n);
        }
    }

    /// Moves straight up by at most `distance`; returns how far it went.
    float rise(Vec3& center, float distance) const {
        if (distance < kTiny) {
            return 0.0f;
        }
        const SweepHit h = sweep(center, kUp * (distance + skin_));
        const float travel = h.hit ? std::clamp(h.distance - skin_, 0.0f, distance) : distance;
        center.y += travel;
        return travel;
    }

    /// Comes down by `distance`, looking a little further to find ground it is already standing on. Returns
    /// the height of the ground it stands on, or kNoGround when it stands on nothing.
    float descend(Vec3& center, float distance, uint32_t& flags) const {
        const SweepHit h = sweep(center, -kUp * (distance + 2.0f * skin_));
        if (!h.hit) {
            center.y -= distance;
            return kNoGround;
        }
        const float travel = std::clamp(h.distance - skin_, 0.0f, distance);
        center.y -= travel;
        if (h.normal.y > kTiny) {
            flags |= kCollidedBelow;
        }
        float groundY = kNoGround;
        if (standsOn(h, groundY)) {
            return groundY;
        }
        if (distance - travel > kTiny) {
            // Too steep to stand on: what is left of the fall slides down the slope.
            Vec3 rest = -kUp * (distance - travel);
            rest -= h.normal * math::dot(rest, h.normal);
            rest.y = std::min(rest.y, 0.0f);
            slide(center, rest, flags);
        }
        return kNoGround;
    }

    /// Up (the step lift plus any upward part of the move), sideways at that height so that low ledges pass
    /// beneath, then down (giving back the lift, plus any downward part of the move). Returns the new centre.
    Vec3 attempt(const Vec3& start, const Vec3& displacement, float lift, uint32_t& flags, float& groundY) const {
        Vec3 center = start;
        const float up = std::max(displacement.y, 0.0f);
        const float rose = rise(center, lift + up);
        if (up > 0.0f && rose < lift + up - kTiny) {
            flags |= kCollidedAbove;
        }
        slide(center, Vec3(displacement.x, 0.0f, displacement.z), flags);
        groundY = descend(center, std::min(rose, lift) + std::max(-displacement.y, 0.0f), flags);
        return center;
    }

private:
    btCollisionWorld& world_;
    const btCollisionObject& self_;
    const btConvexShape& shape_;
    LayerMask mask_;
    float skin_;
    float cosSlope_;
};

}  // namespace

void CharacterController::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CharacterController::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

ShapeDesc CharacterController::shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    d.axis = 1;
    return d;
}

uint32_t CharacterController::move(const Vec3& displacement) {
    detail::ColliderProxy* proxy = proxy_.ptr;
    if (proxy == nullptr || !proxy->inWorld) {
        return kCollidedNone;
    }
    Physics::Impl& physics = *proxy->owner;
    physics.sync(false);  // sweep against where things are now

    btCollisionObject& object = *proxy->object;
    const int layer = gameObject().layer();
    const Mover mover(physics.world, object, physics.layerMasks[static_cast<size_t>(layer)],
                      std::max(skinWidth, 1e-3f), slopeLimit);
    const Vec3 start = toVec(object.getWorldTransform().getOrigin());
    const Vec3 sideways(displacement.x, 0.0f, displacement.z);
    const float lift = math::length(sideways) > kTiny ? std::max(stepOffset, 0.0f) : 0.0f;
    uint32_t flags = kCollidedNone;
    float groundY = kNoGround;
    Vec3 center = mover.attempt(start, displacement, lift, flags, groundY);
    // Lifted, the capsule can come down on a ledge higher than the step offset (its round bottom reaches over
    // the edge): that is no step. Walking into it unlifted lets the ledge stop the character instead.
    const auto& capsule = static_cast<const btCapsuleShape&>(*proxy->shape);
    const float feet = start.y - capsule.getHalfHeight() - capsule.getRadius();
    if (lift > 0.0f && groundY - feet > lift + std::max(displacement.y, 0.0f) + kTiny) {
        flags = kCollidedNone;
        center = mover.attempt(start, displacement, 0.0f, flags, groundY);
    }

    const Vec3 moved = center - start;
    const World& w = world();
    const float dt = w.time().inFixedStep ? w.time().fixedDeltaTime : w.time().deltaTime;
    velocity_ = dt > 0.0f ? moved / dt : Vec3(0.0f);
    flags_ = flags;

    transform().setPosition(transform().position() + moved);
    object.setWorldTransform(physics.standalonePose(*proxy));
    physics.world.updateSingleAabb(&object);
    physics.syncedStamp = Transform::poseStamp();  // this move is already in the simulation
    return flags;
}

}  // namespace engine
