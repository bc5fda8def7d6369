#include "engine/physics/LimbBroadphase.h"

#include <algorithm>
#include <new>

namespace engine::detail {

namespace {

struct RayTester final : btDbvt::ICollide {
    explicit RayTester(btBroadphaseRayCallback& cb) : callback(cb) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

struct BoxTester final : btDbvt::ICollide {
    explicit BoxTester(btBroadphaseAabbCallback& cb) : callback(cb) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseAabbCallback& callback;
};

/// Offers each overlapping pair of leaves to the pair cache, whose filter keeps only what the layers allow.
struct PairTester final : btDbvt::ICollide {
    explicit PairTester(btOverlappingPairCache& c) : cache(c) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<btBroadphaseProxy*>(a->data);
        auto* pb = static_cast<btBroadphaseProxy*>(b->data);
        if (pa != pb) {
            cache.addOverlappingPair(pa, pb);
            ++offered;
        }
    }
    void Process(const btDbvtNode* limb) override { Process(limb, trigger); }
    btOverlappingPairCache& cache;
    const btDbvtNode* trigger = nullptr;
    int offered = 0;
};

struct FreeLeaf final : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { btAlignedFree(leaf->data); }
};

}  // namespace

LimbBroadphase::~LimbBroadphase() {
    if (limbs_.m_root != nullptr) {
        FreeLeaf free;
        btDbvt::enumLeaves(limbs_.m_root, free);
    }
    limbs_.clear();
}

bool LimbBroadphase::isTrigger(const void* userPtr) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    return object != nullptr && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

btBroadphaseProxy* LimbBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                               void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                               btDispatcher* dispatcher) {
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    if (object == nullptr || !isLimb_(*object)) {
        btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                                 collisionFilterGroup, collisionFilterMask, dispatcher);
        if (isTrigger(userPtr)) {
            triggers_.push_back(static_cast<btDbvtProxy*>(proxy));
        }
        return proxy;
    }
    void* memory = btAlignedAlloc(sizeof(btDbvtProxy), 16);
    auto* proxy = new (memory) btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->stage = kLimbStage;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = limbs_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    m_needcleanup = true;
    return proxy;
}

void LimbBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!isLimbProxy(proxy)) {
        std::erase(triggers_, static_cast<btDbvtProxy*>(proxy));
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    auto* limb = static_cast<btDbvtProxy*>(proxy);
    limbs_.remove(limb->leaf);
    m_paircache->removeOverlappingPairsContainingProxy(limb, dispatcher);
    limb->~btDbvtProxy();
    btAlignedFree(limb);
    m_needcleanup = true;
}

void LimbBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    if (!isLimbProxy(proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // As Bullet files a moving entry: padded, and stretched ahead along the way it moves, so that small moves
    // stay inside the filed box and cost nothing.
    auto* limb = static_cast<btDbvtProxy*>(proxy);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (!limb->leaf->volume.Contain(box)) {
        if (Intersect(limb->leaf->volume, box)) {
            const btVector3 delta = aabbMin - limb->m_aabbMin;
            btVector3 velocity((limb->m_aabbMax - limb->m_aabbMin) / 2 * m_prediction);
            for (int axis = 0; axis < 3; ++axis) {
                if (delta[axis] < 0) {
                    velocity[axis] = -velocity[axis];
                }
            }
            btDbvtVolume grown = box;
            limbs_.update(limb->leaf, grown, velocity, gDbvtMargin);
        } else {
            btDbvtVolume moved = box;
            limbs_.update(limb->leaf, moved);
        }
        m_needcleanup = true;
        limbsMoved_ = true;
    }
    limb->m_aabbMin = aabbMin;
    limb->m_aabbMax = aabbMax;
}

void LimbBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    RayTester tester(rayCallback);
    limbs_.rayTestInternal(limbs_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                           rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void LimbBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    BoxTester tester(callback);
    limbs_.collideTV(limbs_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), tester);
}

void LimbBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (limbs_.m_root != nullptr) {
        limbs_.optimizeIncremental(1 + (limbs_.m_leaves * m_dupdates) / 100);
        PairTester pairs(*m_paircache);
        if (m_sets[DYNAMIC_SET].m_root != nullptr) {
            limbs_.collideTTpersistentStack(limbs_.m_root, m_sets[DYNAMIC_SET].m_root, pairs);
        }
        for (const btDbvtProxy* trigger : triggers_) {
            if (trigger->stage == STAGECOUNT) {  // filed with the static geometry: the walk above did not see it
                pairs.trigger = trigger->leaf;
                limbs_.collideTV(limbs_.m_root, trigger->leaf->volume, pairs);
            }
        }
        // Bullet's pass below looks over as many kept pairs as were offered this step, and drops those whose
        // boxes have come apart. Once a limb has moved it looks over all of them: a limb that left a trigger (or
        // went right through it in one step) loses the pair, and with it the contact.
        m_newpairs += limbsMoved_ ? m_paircache->getNumOverlappingPairs() : pairs.offered;
        limbsMoved_ = false;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LimbBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (limbs_.m_root != nullptr) {
        aabbMin.setMin(limbs_.m_root->volume.Mins());
        aabbMax.setMax(limbs_.m_root->volume.Maxs());
    }
}

}  // namespace engine::detail
