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
const Vec3 kUp{0.0f, 1.0f, 0.0f};

/// The nearest solid thing in the way of the capsule, ignoring the character itself and surfaces it is
/// moving away from (those it merely touches at the start).
struct CapsuleSweep final : btCollisionWorld::ConvexResultCallback {
    CapsuleSweep(const btCollisionObject* s, LayerMask m, const btVector3& d) : self(s), mask(m), direction(d) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && detail::mayMatch(object, mask, false);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = detail::colliderOf(r.m_hitCollisionObject, child);
        if (c == nullptr || !detail::matches(*c, mask, false)) {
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
        hit = true;
        return r.m_hitFraction;
    }

    const btCollisionObject* self;
    LayerMask mask;
    btVector3 direction;
    btVector3 normal{0, 0, 0};
    bool hit = false;
};

struct SweepHit {
    bool hit = false;
    float distance = 0.0f;
    Vec3 normal{0.0f};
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
        return {true, cb.m_closestHitFraction * length, math::normalized(toVec(cb.normal))};
    }

    bool walkable(const Vec3& normal) const { return normal.y >= cosSlope_; }

    /// Moves as far as it can along `motion`, deflecting off what it meets. Walkable slopes turn the motion up
    /// the slope; walls and steep slopes only let it slide sideways.
    void slide(Vec3& center, Vec3 motion, uint32_t& flags) const {
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = math::length(motion);
            if (length < kTiny) {
                return;
            }
            const SweepHit h = sweep(center, motion);
            if (!h.hit) {
                center += motion;
                return;
            }
            const Vec3 dir = motion / length;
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
        const SweepHit h = sweep(center, kUp * distance);
        const float travel = h.hit ? std::max(h.distance - skin_, 0.0f) : distance;
        center.y += travel;
        return travel;
    }

    /// Comes down by `distance`, looking a little further to find ground it is already standing on.
    void descend(Vec3& center, float distance, uint32_t& flags) const {
        const SweepHit h = sweep(center, -kUp * (distance + 2.0f * skin_));
        if (!h.hit) {
            center.y -= distance;
            return;
        }
        const float travel = std::clamp(h.distance - skin_, 0.0f, distance);
        center.y -= travel;
        if (h.normal.y > kTiny) {
            flags |= kCollidedBelow;
        }
        if (!walkable(h.normal) && distance - travel > kTiny) {
            // Too steep to stand on: what is left of the fall slides down the slope.
            Vec3 rest = -kUp * (distance - travel);
            rest -= h.normal * math::dot(rest, h.normal);
            rest.y = std::min(rest.y, 0.0f);
            slide(center, rest, flags);
        }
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
    Vec3 center = start;
    uint32_t flags = kCollidedNone;

    // Up: the step lift (only when moving sideways) plus any upward part of the move.
    const Vec3 sideways(displacement.x, 0.0f, displacement.z);
    const float lift = math::length(sideways) > kTiny ? std::max(stepOffset, 0.0f) : 0.0f;
    const float up = std::max(displacement.y, 0.0f);
    const float rose = mover.rise(center, lift + up);
    if (up > 0.0f && rose < lift + up - kTiny) {
        flags |= kCollidedAbove;
    }
    const float lifted = std::min(rose, lift);

    // Sideways, at the lifted height, so that low ledges pass beneath.
    mover.slide(center, sideways, flags);

    // Down: give back the lift and add any downward part of the move.
    mover.descend(center, lifted + std::max(-displacement.y, 0.0f), flags);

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
