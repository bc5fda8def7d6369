#include "squadai/HitBox.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/AgentHealth.h"

namespace squadai {

void HitBox::awake() {
    if (!healthRef) {
        healthRef = AgentHealth::of(gameObject());
    }
}

// The body the part's collider moves with: its own, or the limb's above it (a head collider on the head bone).
engine::Rigidbody* HitBox::body() const {
    if (engine::Rigidbody* own = gameObject().getComponent<engine::Rigidbody>()) {
        return own;
    }
    const engine::Collider* collider = gameObject().getComponent<engine::Collider>();
    return collider != nullptr ? collider->attachedRigidbody() : nullptr;
}

void HitBox::ApplyDamage(float damage, float force, engine::Vec3 direction, engine::Ref<engine::GameObject> shooter,
                         bool byPlayer) {
    lastDamage_ = damage * damageMultiplier;
    const engine::Vec3 unit = engine::math::normalized(direction);
    if (force != 0.0f && engine::math::length(unit) > 0.0f && gameObject().activeInHierarchy()) {
        startCoroutine(pushLater(unit * force));
    }
    AgentHealth* owner = health();
    if (owner == nullptr) {
        return;
    }
    DamageInfo hit;
    hit.amount = lastDamage_;
    hit.fromBullet = true;
    hit.shooter = shooter.get();
    hit.byPlayer = byPlayer;
    hit.direction = unit;
    hit.force = force;
    hit.part = this;
    owner->damage(hit);
}

// One frame later, so that a killing hit has released the ragdoll before the part is pushed.
engine::Coroutine HitBox::pushLater(engine::Vec3 forceVector) {
    co_await engine::NextFrame{};
    AddForceVector(forceVector);
}

void HitBox::AddForceVector(engine::Vec3 forceVector) {
    engine::Rigidbody* limb = body();
    if (limb == nullptr || limb->isKinematic()) {
        return;
    }
    limb->addForce(forceVector, engine::ForceMode::Impulse);
}

}  // namespace squadai
