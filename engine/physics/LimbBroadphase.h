#pragma once
// The physics world's broadphase: Bullet's two-tree broadphase, with a living character's limbs kept in a tree of
// their own. Only the physics module's own .cpp files include this header.
//
// A battle's fighters carry some 330 kinematic limbs that follow their animation every step. In Bullet's own trees
// every one of them is re-filed and searched for pairs each step against everything else that moves and all the
// static geometry, yet a kinematic limb touching a wall, the floor or another kinematic limb takes no part in the
// simulation. Here the limbs sit in a third tree that rays, sweeps and box queries walk like the other two, and
// that pairs only with what a limb can really meet: whatever moves (a falling body, a shell case, the player) and
// every trigger, moving or not. A limb passes through bodies lying at rest (a corpse on the ground, a crate that
// has come to rest), as a living limb is moved by its animation and never pushed back anyway.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class LimbBroadphase final : public btDbvtBroadphase {
public:
    /// Whether the collision object handed to createProxy belongs in the limb tree.
    using IsLimb = bool (*)(const btCollisionObject& object);

    explicit LimbBroadphase(IsLimb isLimb) : isLimb_(isLimb) {}
    ~LimbBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

    /// How many proxies the limb tree holds (for tests).
    int limbCount() const { return limbs_.m_leaves; }

private:
    static constexpr int kLimbStage = -1;  // the `stage` that marks a limb proxy; Bullet's stages are 0..2
    static bool isLimbProxy(const btBroadphaseProxy* proxy) {
        return static_cast<const btDbvtProxy*>(proxy)->stage == kLimbStage;
    }
    static bool isTrigger(const void* userPtr);

    IsLimb isLimb_;
    btDbvt limbs_;
    std::vector<btDbvtProxy*> triggers_;  // every trigger proxy of Bullet's trees, which limbs pair with
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    bool limbsMoved_ = false;  // a limb was re-filed since the last pair search
};

}  // namespace engine::detail
