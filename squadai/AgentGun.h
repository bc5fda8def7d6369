#pragma once
// An agent's gun: fires bursts of shots at the target its mind gives it, reloads when the clip runs dry.
//
// A burst starts only while the gun has a target, the aim component reports it on target (or the agent has
// none), the gun is not reloading and the controller's freeze switch reads false; a burst under way runs to its
// end. Each shot, in this order: the hook `onShot` runs once; a projectile leaves the bullet spawn point along the
// shot's direction (`spawnProjectile`, from `projectilePool`), carrying the damage, the shooter's team and the
// shooter; the muzzle flash shows at the flash point (`showMuzzleFlash`, from `muzzleFlashPool`).
//
// Hook points: `onShot` (nothing in the base: the game casts its player-damage ray there), `spawnProjectile`
// and `showMuzzleFlash` (a game with its own effect pools overrides them). Derived classes that override a
// component hook (`start`, ...) call the base's.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace squadai {

class ObjectPool;
class TargetRecord;

/// One shot, as the hooks receive it.
struct ShotInfo {
    engine::Vec3 origin{0.0f};     // the bullet spawn point
    engine::Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length, spread included
    engine::GameObject* target = nullptr;  // the target's object, or null
    int32_t shotInBurst = 0;       // 0 for the first shot of a burst
};

class AgentGun : public engine::Component {
public:
    /// Where bullets leave; its forward is the barrel. The gun's own object when unset.
    engine::Ref<engine::GameObject> bulletSpawnPoint;
    /// Where the muzzle flash shows; the bullet spawn point when unset.
    engine::Ref<engine::GameObject> flashPoint;
    engine::Ref<ObjectPool> projectilePool;
    engine::Ref<ObjectPool> muzzleFlashPool;
    float damagePerBullet = 5.0f;
    float bulletSpeed = 120.0f;
    /// Push of a bullet on the part it hits.
    float bulletForce = 10.0f;
    int32_t minBurstShots = 3;
    int32_t maxBurstShots = 6;
    float timeBetweenShots = 0.12f;
    float minTimeBetweenBursts = 0.8f;
    float maxTimeBetweenBursts = 1.6f;
    int32_t clipSize = 30;
    float reloadTime = 2.5f;
    /// Degrees a shot may stray from the aim.
    float spread = 1.5f;
    /// A target farther than this is not fired at.
    float range = 120.0f;
    /// Skips a burst when the first collider between gun and target carries `friendlyTag` (off by default).
    bool checkForFriendlyFire = false;
    std::string friendlyTag = "HitBox";

    /// Whom to fire at (null: hold fire; a burst under way stops).
    void setTarget(TargetRecord* target);
    TargetRecord* target() const;
    /// Starts a reload now unless one is running or the clip is full.
    void Reload();

    // --- hook points ---
    virtual void onShot(const ShotInfo& shot);
    virtual engine::GameObject* spawnProjectile(const ShotInfo& shot);
    virtual void showMuzzleFlash();

    // --- state ---
    int32_t ammo() const { return ammo_ < 0 ? clipSize : ammo_; }
    bool reloading() const { return reloading_; }
    bool inBurst() const { return burstLeft_ > 0; }
    int32_t shotsFired() const { return shotsFired_; }
    int32_t burstsStarted() const { return burstsStarted_; }
    int32_t reloadsStarted() const { return reloadsStarted_; }
    engine::Vec3 muzzlePosition() const;
    engine::Vec3 muzzleForward() const;
    /// The shooter's team as bullets carry it (-1 when the agent has no target record).
    int32_t teamID() const;

    void awake() override;
    void onDisable() override;
    void update() override;

private:
    bool mayStartBurst() const;
    bool friendlyInTheWay() const;
    void startBurst();
    void fireOne();
    void finishReload();
    engine::Vec3 shotDirection() const;

    engine::Ref<TargetRecord> target_;
    int32_t ammo_ = -1;  // a full clip on the first frame, whatever the scene set `clipSize` to
    bool reloading_ = false;
    float reloadDone_ = 0.0f;
    int32_t burstLeft_ = 0;
    int32_t shotInBurst_ = 0;
    float nextShot_ = 0.0f;
    float nextBurst_ = 0.0f;
    int32_t shotsFired_ = 0;
    int32_t burstsStarted_ = 0;
    int32_t reloadsStarted_ = 0;
};

}  // namespace squadai
