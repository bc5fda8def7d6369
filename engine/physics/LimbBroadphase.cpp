#include "engine/physics/LimbBroadphase.h"

#include <algorithm>

namespace engine::detail {

namespace {

using Group = LimbBroadphase::Group;
using Limb = LimbBroadphase::Limb;

bool overlaps(const Limb& limb, const btDbvtVolume& box) {
    return Intersect(btDbvtVolume::FromMM(limb.m_aabbMin, limb.m_aabbMax), box);
}

/// A ray against each limb of the characters whose boxes it crosses: first the limb's own box, then the caller's
/// exact test.
struct RayTester final : btDbvt::ICollide {
    RayTester(btBroadphaseRayCallback& cb, const btVector3& f, const btVector3& lo, const btVector3& hi)
        : callback(cb), from(f), castMin(lo), castMax(hi) {}
    void Process(const btDbvtNode* leaf) override {
        for (Limb* limb : static_cast<const Group*>(leaf->data)->limbs) {
            // A swept shape's own extent widens the box, as Bullet widens its tree's boxes for it.
            const btVector3 bounds[2] = {limb->m_aabbMin - castMax, limb->m_aabbMax - castMin};
            btScalar enter = 0.0f;
            if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, enter, 0.0f,
                           callback.m_lambda_max)) {
                callback.process(limb);
            }
        }
    }
    btBroadphaseRayCallback& callback;
    btVector3 from;
    btVector3 castMin;
    btVector3 castMax;
};

struct BoxTester final : btDbvt::ICollide {
    BoxTester(btBroadphaseAabbCallback& cb, const btDbvtVolume& b) : callback(cb), box(b) {}
    void Process(const btDbvtNode* leaf) override {
        for (Limb* limb : static_cast<const Group*>(leaf->data)->limbs) {
            if (overlaps(*limb, box)) {
                callback.process(limb);
            }
        }
    }
    btBroadphaseAabbCallback& callback;
    btDbvtVolume box;
};

/// Offers the pair cache each limb whose own box meets the other entry's, and the cache's filter keeps what the
/// layers allow.
struct PairTester final : btDbvt::ICollide {
    explicit PairTester(btOverlappingPairCache& c) : cache(c) {}
    void Process(const btDbvtNode* character, const btDbvtNode* other) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(other->data);
        for (Limb* limb : static_cast<const Group*>(character->data)->limbs) {
            if (limb != proxy && overlaps(*limb, other->volume)) {
                cache.addOverlappingPair(limb, proxy);
                ++offered;
            }
        }
    }
    void Process(const btDbvtNode* character) override { Process(character, trigger); }
    btOverlappingPairCache& cache;
    const btDbvtNode* trigger = nullptr;
    int offered = 0;
};

}  // namespace

LimbBroadphase::~LimbBroadphase() {
    for (auto& [owner, group] : groups_) {
        for (Limb* limb : group->limbs) {
            delete limb;
        }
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
    const void* owner = object != nullptr ? ownerOf_(*object) : nullptr;
    if (owner == nullptr) {
        btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                                 collisionFilterGroup, collisionFilterMask, dispatcher);
        if (isTrigger(userPtr)) {
            triggers_.push_back(static_cast<btDbvtProxy*>(proxy));
        }
        return proxy;
    }
    std::unique_ptr<Group>& slot = groups_[owner];
    if (!slot) {
        slot = std::make_unique<Group>();
        slot->owner = owner;
        btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
        box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
        slot->leaf = limbs_.insert(box, slot.get());
    }
    Group& group = *slot;
    auto* limb = new Limb(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    limb->stage = kLimbStage;
    limb->m_uniqueId = ++m_gid;
    limb->leaf = group.leaf;
    limb->group = &group;
    limb->slot = group.limbs.size();
    group.limbs.push_back(limb);
    ++limbCount_;
    setAabb(limb, aabbMin, aabbMax, dispatcher);  // the character's box grows to hold it
    m_needcleanup = true;
    return limb;
}

void LimbBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!isLimbProxy(proxy)) {
        std::erase(triggers_, static_cast<btDbvtProxy*>(proxy));
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    auto* limb = static_cast<Limb*>(proxy);
    m_paircache->removeOverlappingPairsContainingProxy(limb, dispatcher);
    Group& group = *limb->group;
    Limb* last = group.limbs.back();
    group.limbs[limb->slot] = last;
    last->slot = limb->slot;
    group.limbs.pop_back();
    delete limb;
    --limbCount_;
    if (group.limbs.empty()) {
        dropGroup(group);
    }
    m_needcleanup = true;
}

void LimbBroadphase::dropGroup(Group& group) {
    if (group.stale) {
        std::erase(stale_, &group);
    }
    limbs_.remove(group.leaf);
    groups_.erase(group.owner);  // group is gone from here on
}

void LimbBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    if (!isLimbProxy(proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    auto* limb = static_cast<Limb*>(proxy);
    limb->m_aabbMin = aabbMin;
    limb->m_aabbMax = aabbMax;
    Group& group = *limb->group;
    if (!group.stale && !group.leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) {
        group.stale = true;
        stale_.push_back(&group);
    }
}

void LimbBroadphase::refreshGroups() {
    for (Group* group : stale_) {
        group->stale = false;
        btVector3 lo = group->limbs.front()->m_aabbMin;
        btVector3 hi = group->limbs.front()->m_aabbMax;
        for (const Limb* limb : group->limbs) {
            lo.setMin(limb->m_aabbMin);
            hi.setMax(limb->m_aabbMax);
        }
        // Padded like Bullet's own moving entries, so that a character walking or swinging its arms is re-filed
        // every few steps, not every step.
        btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        limbs_.update(group->leaf, box, gDbvtMargin);
        limbsMoved_ = true;
        m_needcleanup = true;
    }
    stale_.clear();
}

void LimbBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    refreshGroups();
    RayTester tester(rayCallback, rayFrom, aabbMin, aabbMax);
    limbs_.rayTestInternal(limbs_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                           rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void LimbBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    refreshGroups();
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    BoxTester tester(callback, box);
    limbs_.collideTV(limbs_.m_root, box, tester);
}

void LimbBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    refreshGroups();
    if (limbs_.m_root != nullptr) {
        limbs_.optimizeIncremental(1);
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
        // boxes have come apart. Once a character has been re-filed it looks over all of them: a limb that left
        // a trigger (or went right through it in one step) loses the pair, and with it the contact.
        m_newpairs += limbsMoved_ ? m_paircache->getNumOverlappingPairs() : pairs.offered;
    }
    limbsMoved_ = false;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LimbBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (limbs_.m_root != nullptr) {
        // The characters' boxes may be out of date by a limb's move since the last query: add the limbs' own.
        aabbMin.setMin(limbs_.m_root->volume.Mins());
        aabbMax.setMax(limbs_.m_root->volume.Maxs());
        for (const Group* group : stale_) {
            for (const Limb* limb : group->limbs) {
                aabbMin.setMin(limb->m_aabbMin);
                aabbMax.setMax(limb->m_aabbMax);
            }
        }
    }
}

}  // namespace engine::detail
