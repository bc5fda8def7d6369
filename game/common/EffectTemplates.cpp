/*
 * Makes effect objects from prefabs and recycles them through pools that the callers own as
 * vectors of engine refs. New copies go through instantiate(), which needs a current scene
 * manager; cloneTemplate() then sets their place and state. The pool functions first drop refs
 * whose object is gone, then look for room or for an inactive object. An object returns to its
 * pool simply by being set inactive.
 */
#include "game/common/EffectTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"

namespace game {

engine::Quat upAlong(const engine::Vec3& normal) {
    const engine::Vec3 n = engine::math::normalized(normal);
    // The cross product gives the axis to turn about and angle() the amount: a normal at right
    // angles to up gives a 90 degree turn. The axis vanishes both when the normal points up and
    // when it points down, so the angle has to tell these two apart.
    const engine::Vec3 axis = engine::math::cross(engine::math::kUp, n);
    const float degrees = engine::math::angle(engine::math::kUp, n);
    if (engine::math::length(axis) < 1e-6f) {
        // Straight up needs no turn; straight down is half a turn about any level axis.
        return degrees < 90.0f ? engine::math::identity() : engine::math::angleAxis(180.0f, engine::math::kRight);
    }
    return engine::math::angleAxis(degrees, axis);
}

namespace {

engine::GameObject* instantiate(std::string_view prefab) {
    if (prefab.empty()) {
        return nullptr;
    }
    engine::SceneManager* scenes = engine::SceneManager::current();
    return scenes != nullptr ? scenes->instantiatePrefab(prefab) : nullptr;
}

}  // namespace

engine::GameObject* cloneTemplate(std::string_view prefab, const engine::Vec3& position, const engine::Quat& rotation,
                                  bool active) {
    engine::GameObject* copy = instantiate(prefab);
    if (copy == nullptr) {
        return nullptr;
    }
    // Placed before setActive, so that an object activated here already stands where it belongs.
    copy->transform().setPositionAndRotation(position, rotation);
    copy->setActive(active);
    return copy;
}

engine::GameObject* cloneTemplate(std::string_view prefab, bool active) {
    engine::GameObject* copy = instantiate(prefab);
    if (copy != nullptr) {
        copy->setActive(active);
    }
    return copy;
}

void pruneDestroyed(std::vector<engine::Ref<engine::GameObject>>& pool) {
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const auto& ref) { return !ref; }), pool.end());
}

engine::GameObject* firstInactive(std::vector<engine::Ref<engine::GameObject>>& pool) {
    // Pruning first is what lets the loop dereference each ref without a null test.
    pruneDestroyed(pool);
    for (const auto& ref : pool) {
        if (!ref->activeSelf()) {
            return ref.get();
        }
    }
    return nullptr;
}

engine::GameObject* nextPooledCopy(std::vector<engine::Ref<engine::GameObject>>& pool, std::string_view prefab,
                                   const engine::Transform& at, int maxCopies) {
    pruneDestroyed(pool);
    // With maxCopies 3 and two live copies a third is made; with three, an inactive one is sought.
    // A destroyed copy has just been pruned, so it frees a slot.
    if (static_cast<int>(pool.size()) < maxCopies) {
        engine::GameObject* copy = cloneTemplate(prefab, at.position(), at.rotation(), true);
        // A failed copy is not pooled, so the next call tries the prefab again.
        if (copy != nullptr) {
            pool.emplace_back(copy);
        }
        return copy;
    }
    engine::GameObject* reused = firstInactive(pool);
    if (reused == nullptr) {
        return nullptr;
    }
    // A recycled body would otherwise carry the motion of its last use into the new one.
    if (auto* body = reused->getComponent<engine::Rigidbody>()) {
        body->setVelocity(engine::Vec3(0.0f));
        body->setAngularVelocity(engine::Vec3(0.0f));
    }
    reused->transform().setPositionAndRotation(at.position(), at.rotation());
    reused->setActive(true);
    return reused;
}

}  // namespace game
