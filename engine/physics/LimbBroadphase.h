#pragma once
// The physics world's broadphase: Bullet's two-tree broadphase, with living characters' limbs kept in a tree of
// their own. Only the physics module's own .cpp files include this header.
//
// A battle's fighters carry some 330 kinematic limbs that follow their animation every step. In Bullet's own trees
// every one of them is re-filed and searched for pairs each step against everything else that moves and all the
// static geometry, yet a kinematic limb touching a wall, the floor or another kinematic limb takes no part in the
// simulation. Here each character's limbs are filed together, as one box round all of them, in a third tree that
// rays, sweeps and box queries walk like the other two (testing each limb's own box inside a character's), and
// that pairs only with what a limb can really meet: whatever moves (a falling body, a shell case, the player) and
// every trigger, moving or not. A limb passes through bodies lying at rest (a corpse on the ground, a crate that
// has come to rest), as a living limb is moved by its animation and never pushed back anyway.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::detail {

class LimbBroadphase final : public btDbvtBroadphase {
public:
    /// The character a collision object is a living limb of (any pointer that tells characters apart), or null
    /// when it is no living limb.
    using LimbOwner = const void* (*)(const btCollisionObject& object);

    explicit LimbBroadphase(LimbOwner ownerOf) : ownerOf_(ownerOf) {}
    ~LimbBroadphase() override;
    LimbBroadphase(const LimbBroadphase&) = delete;
    LimbBroadphase& operator=(const LimbBroadphase&) = delete;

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

    /// How many limbs, and how many characters' boxes, the limb tree holds (for tests).
    int limbCount() const { return limbCount_; }
    int characterCount() const { return limbs_.m_leaves; }

    struct Group;

    /// A living limb's entry: its own box, and the character it is filed with. Its `leaf` is the character's, so
    /// that Bullet's pair clean-up (which compares two entries' leaves) keeps a pair while the character's box
    /// and the other entry's still meet.
    struct Limb final : btDbvtProxy {
        using btDbvtProxy::btDbvtProxy;
        Group* group = nullptr;
        size_t slot = 0;  // in group->limbs
    };

    struct Group {
        const void* owner = nullptr;
        btDbvtNode* leaf = nullptr;  // in the limb tree; its data is the group
        std::vector<Limb*> limbs;
        bool stale = false;  // on the stale_ list
    };

private:
    static constexpr int kLimbStage = -1;  // the `stage` that marks a limb proxy; Bullet's stages are 0..2
    static bool isLimbProxy(const btBroadphaseProxy* proxy) {
        return static_cast<const btDbvtProxy*>(proxy)->stage == kLimbStage;
    }
    static bool isTrigger(const void* userPtr);

    /// Grows or moves each character's box that a limb has left since, so that it holds all its limbs again.
    void refreshGroups();
    void dropGroup(Group& group);

    LimbOwner ownerOf_;
    btDbvt limbs_;  // one leaf per character: its box, round its limbs' own
    std::unordered_map<const void*, std::unique_ptr<Group>> groups_;
    std::vector<Group*> stale_;           // characters with a limb outside their box
    std::vector<btDbvtProxy*> triggers_;  // every trigger proxy of Bullet's trees, which limbs pair with
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    int limbCount_ = 0;
    bool limbsMoved_ = false;  // a character's box was re-filed since the last pair search
};

}  // namespace engine::detail
