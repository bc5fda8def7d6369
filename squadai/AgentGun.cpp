/*
 * Runs the gun as a small state machine stepped once a frame by update: reloading, firing a burst,
 * or waiting to start one. Waiting passes through mayStartBurst to startBurst and fireOne, which
 * fires the first shot in that same frame; later shots come from update as their time arrives.
 * fireOne alone spends ammunition, and it also sets the pause before the next burst and begins the
 * reload when the clip empties. Times are kept as absolute moments on the engine clock, so no
 * counters tick down.
 */
#include "squadai/AgentGun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "squadai/AgentAnimation.h"
#include "squadai/AgentSound.h"
#include "squadai/AimController.h"
#include "squadai/ObjectPool.h"
#include "squadai/Projectile.h"
#include "squadai/SquadController.h"
#include "squadai/TargetRecord.h"

namespace squadai {

namespace {
// Searches for the agent's other components start here, because a search from the gun itself would
// cover only its own branch of the hierarchy. The object with the target record wins; the topmost
// object is the fallback.
engine::GameObject& agentRoot(const engine::Component& part) {
    if (TargetRecord* record = TargetRecord::of(part.gameObject())) {
        return record->gameObject();
    }
    return part.transform().root()->gameObject();
}
}  // namespace

void AgentGun::awake() {
    // -1 means the clip has not been filled yet. The first update replaces it with clipSize, and
    // until then ammo() reports a full clip.
    ammo_ = -1;
    target_ = nullptr;
    reloading_ = false;
    burstLeft_ = 0;
}

// Only the burst is dropped, so that it does not resume on enabling. Ammunition and a running
// reload are kept; a reload whose time passed meanwhile finishes on the next update.
void AgentGun::onDisable() { burstLeft_ = 0; }

void AgentGun::setTarget(TargetRecord* target) {
    target_ = target;
    if (target == nullptr) {
        burstLeft_ = 0;
    }
}

TargetRecord* AgentGun::target() const { return target_.get(); }

engine::Vec3 AgentGun::muzzlePosition() const {
    const engine::GameObject* point = bulletSpawnPoint.get();
    return (point != nullptr ? point->transform() : transform()).position();
}

engine::Vec3 AgentGun::muzzleForward() const {
    const engine::GameObject* point = bulletSpawnPoint.get();
    return (point != nullptr ? point->transform() : transform()).forward();
}

int32_t AgentGun::teamID() const {
    const TargetRecord* record = TargetRecord::of(gameObject());
    return record != nullptr ? record->teamID : -1;
}

void AgentGun::Reload() {
    // A clip not yet filled (-1) counts as full here, so an early call does nothing.
    if (reloading_ || ammo_ < 0 || ammo_ >= clipSize) {
        return;
    }
    reloading_ = true;
    reloadDone_ = engine::Time::now() + reloadTime;
    ++reloadsStarted_;
    // The rest of the burst is given up, not continued after the reload.
    burstLeft_ = 0;
    if (AgentAnimation* animation = agentRoot(*this).getComponentInChildren<AgentAnimation>()) {
        animation->playReload();
    }
}

void AgentGun::finishReload() {
    ammo_ = clipSize;
    reloading_ = false;
}

// Tests only the first collider on the line from muzzle to target, and only by its tag. A clear
// line, a missing target or no physics world counts as nothing in the way.
bool AgentGun::friendlyInTheWay() const {
    engine::Physics* physics = engine::Physics::current();
    const TargetRecord* target = target_.get();
    if (physics == nullptr || target == nullptr) {
        return false;
    }
    engine::RaycastHit hit;
    if (!physics->linecast(muzzlePosition(), target->aimPosition(), engine::kDefaultRaycastMask, hit)) {
        return false;
    }
    return hit.gameObject != nullptr && hit.gameObject->compareTag(friendlyTag);
}

// The gate for a new burst only; update does not ask it again between shots. The cheap tests come
// first and the physics query last, and that query is skipped unless checkForFriendlyFire is set.
bool AgentGun::mayStartBurst() const {
    const TargetRecord* target = target_.get();
    if (target == nullptr || !target->isActiveAndEnabled() || SquadController::isFrozen() ||
        engine::Time::now() < nextBurst_) {
        return false;
    }
    if (engine::math::distance(muzzlePosition(), target->aimPosition()) > range) {
        return false;
    }
    const AimController* aim = agentRoot(*this).getComponentInChildren<AimController>();
    // An aim component that is missing or switched off does not hold the gun back.
    if (aim != nullptr && aim->isActiveAndEnabled() && !aim->onTarget()) {
        return false;
    }
    return !checkForFriendlyFire || !friendlyInTheWay();
}

void AgentGun::update() {
    if (ammo_ < 0) {
        ammo_ = clipSize;
    }
    const float now = engine::Time::now();
    if (reloading_) {
        if (now < reloadDone_) {
            return;
        }
        // No return follows, so a burst may begin in the very frame the reload ends.
        finishReload();
    }
    if (burstLeft_ > 0) {
        // A target whose record was disabled, as happens when an agent goes limp, ends the burst
        // with its remaining shots unfired.
        if (!target_ || !target_->isActiveAndEnabled()) {
            burstLeft_ = 0;
        } else if (now >= nextShot_) {
            fireOne();
        }
        return;
    }
    if (ammo_ <= 0) {
        Reload();
        return;
    }
    if (mayStartBurst()) {
        startBurst();
        fireOne();
    }
}

void AgentGun::startBurst() {
    const int32_t least = std::max(1, minBurstShots);
    // The limits are repaired before the draw: at least one shot, and a maximum no lower than the
    // minimum. The defaults 3 and 6 pass range(3, 7); a minimum of 5 with a maximum of 2 passes
    // range(5, 6).
    burstLeft_ = engine::Random::range(least, std::max(least, maxBurstShots) + 1);
    shotInBurst_ = 0;
    ++burstsStarted_;
}

engine::Vec3 AgentGun::shotDirection() const {
    const TargetRecord* target = target_.get();
    engine::Vec3 aim = target != nullptr ? target->aimPosition() - muzzlePosition() : muzzleForward();
    aim = engine::math::normalized(aim);
    if (spread <= 0.0f) {
        return aim;
    }
    // Pitch and yaw stray independently, so the shots fill a square rather than a cone. With a
    // spread of 1.5, both at their limit put a shot about 2.1 degrees off the aim.
    const engine::Quat stray = engine::math::fromEuler(engine::Random::range(-spread, spread),
                                                       engine::Random::range(-spread, spread), 0.0f);
    return engine::math::normalized(engine::math::lookRotation(aim) * stray * engine::math::kForward);
}

void AgentGun::fireOne() {
    if (ammo_ <= 0) {
        burstLeft_ = 0;
        Reload();
        return;
    }
    ShotInfo shot;
    shot.origin = muzzlePosition();
    shot.direction = shotDirection();
    shot.target = target_ ? &target_->gameObject() : nullptr;
    shot.shotInBurst = shotInBurst_;
    // The barrel points where the shot goes, so a ray along the spawn point's forward follows the bullet.
    if (engine::GameObject* point = bulletSpawnPoint.get()) {
        point->transform().setRotation(engine::math::lookRotation(shot.direction));
    }
    // The hooks run before the counters below change, so during onShot ammo() still includes the
    // round being fired.
    onShot(shot);
    spawnProjectile(shot);
    showMuzzleFlash();
    engine::GameObject& root = agentRoot(*this);
    if (AgentSound* sound = root.getComponentInChildren<AgentSound>()) {
        sound->playShot();
    }
    if (AgentAnimation* animation = root.getComponentInChildren<AgentAnimation>()) {
        animation->playFire();
    }
    --ammo_;
    ++shotsFired_;
    ++shotInBurst_;
    --burstLeft_;
    const float now = engine::Time::now();
    // Counted from this frame, not from when the shot was due, so lost time is not caught up. At
    // 0.12 s between shots and frames of 0.05 s, shots leave every third frame, 0.15 s apart.
    nextShot_ = now + timeBetweenShots;
    if (burstLeft_ <= 0) {
        burstLeft_ = 0;
        nextBurst_ = now + engine::Random::range(minTimeBetweenBursts, std::max(minTimeBetweenBursts, maxTimeBetweenBursts));
    }
    if (ammo_ <= 0) {
        // An empty clip cuts the burst short: with 2 rounds left and 5 shots drawn, two are fired
        // and the reload starts. The pause between bursts is then not drawn, so only the reload
        // delays the next one.
        burstLeft_ = 0;
        Reload();
    }
}

void AgentGun::onShot(const ShotInfo& /*shot*/) {}

engine::GameObject* AgentGun::spawnProjectile(const ShotInfo& shot) {
    ObjectPool* pool = projectilePool.get();
    if (pool == nullptr) {
        return nullptr;
    }
    engine::GameObject* bullet = pool->take(shot.origin, engine::math::lookRotation(shot.direction));
    if (bullet == nullptr) {
        return nullptr;
    }
    // An object without a Projectile is still returned, but it is not launched and carries no
    // damage data.
    if (Projectile* flight = bullet->getComponent<Projectile>()) {
        flight->launch(damagePerBullet, teamID(), &agentRoot(*this), bulletSpeed, bulletForce);
    }
    return bullet;
}

void AgentGun::showMuzzleFlash() {
    ObjectPool* pool = muzzleFlashPool.get();
    if (pool == nullptr) {
        return;
    }
    // Falls back from the flash point to the bullet spawn point, then to the gun's own transform;
    // in that last case the pool receives a null point.
    engine::GameObject* point = flashPoint ? flashPoint.get() : bulletSpawnPoint.get();
    const engine::Transform& at = point != nullptr ? point->transform() : transform();
    pool->take(at.position(), at.rotation(), point);
}

}  // namespace squadai
