/*
 * Fires and reloads an automatic rifle by stepping one integer, which the Animator sees as
 * "AnimCount". pullTrigger() calls fire(), which acts only at kIdle, sends the shot, spends a
 * round and either schedules the return to idle or, on an empty clip, hands over to reload(). From
 * there two delayed calls, ReloadClip() and then AnimExit(), lead back to kIdle, while coroutines
 * time the reload and the hidden clip. Disabling the object stops the coroutines but not the
 * delayed calls, so onEnable() restarts the coroutines alone.
 */
#include "game/player/GenericShooter_Assault.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Render.h"
#include "game/hud/TutorialHooks.h"

namespace game {

engine::Ref<GenericShooter_Assault> GenericShooter_Assault::myScript;

// --- lifecycle ---

void GenericShooter_Assault::awake() {
    RifleCore::awake();
    myScript = this;
    animator_ = gameObject().getComponent<engine::Animator>();
}

void GenericShooter_Assault::onEnable() {
    if (!started_) {
        return;
    }
    // Putting the rifle away stopped its reload timers; the delayed "AnimCount" steps ran on meanwhile.
    const double now = world().time().time;
    // With reloadEnds_ at 11.35 and the rifle drawn again at 11.0, the reload resumes for the
    // remaining 0.35 s, not the full 1.35 s.
    if (isreloading) {
        startCoroutine(setreload(static_cast<float>(reloadEnds_ - now)));
    }
    if (clipShell && !clipShell->activeSelf() && now >= clipBackAt_) {
        clipShell->setActive(true);
    } else if (clipShell && !clipShell->activeSelf()) {
        startCoroutine(deactivateShell(static_cast<float>(clipBackAt_ - now)));
    }
    dropPendingSwitches();
}

// The count is kept here as well as in the Animator, so fire() is paced even without an Animator.
void GenericShooter_Assault::setAnimCount(int32_t value) {
    animCount_ = value;
    if (animator_) {
        animator_->setInteger("AnimCount", value);
    }
}

void GenericShooter_Assault::AnimExit() { setAnimCount(kIdle); }

void GenericShooter_Assault::ReloadClip() {
    setAnimCount(kInsertingClip);
    invoke("AnimExit", kClipInTime);
}

void GenericShooter_Assault::CheckFire(bool pressed) {
    if (canfire && !isreloading) {
        Is_Fire = pressed;
    }
}

// --- every frame ---

void GenericShooter_Assault::reloadFromReserve() {
    reload();
    canfire = true;
    engine::Log::info("reload call currentammo={}", currentammo);
}

void GenericShooter_Assault::pullTrigger(bool shootHeld) {
    if (shootHeld && canfire && !isreloading) {
        fire();
    }
    // If the held trigger has already fired in this call, this second fire() returns early,
    // because the count has left kIdle.
    if (Is_Fire && Is_ReadyShoot) {
        fire();
    }
}

// --- firing ---

void GenericShooter_Assault::fire() {
    // The controller's state paces automatic fire: a shot holds "AnimCount" at 1 for 0.1 s.
    if (animCount_ != kIdle) {
        return;
    }
    Is_ReadyShoot = false;
    sendShot();
    setAnimCount(kFiring);
    spendRound();
    if (currentammo <= 0) {
        Is_Fire = false;
        reload();
        engine::Log::info("reload call");
        engine::Log::info("reload call currentammo={}", currentammo);
        // Tested after reload() has run loadClip(), so clip and reserve must both be empty for the
        // message to show.
        if (ammo + currentammo <= 0) {
            showOutOfAmmo();
        }
    } else {
        invoke("AnimExit", kShotTime);
    }
    UpdateAmmoCount();
}

// --- reloading ---

void GenericShooter_Assault::reload() {
    engine::Log::info("-------- Reload");
    startCoroutine(setreload(kReloadTime));
    startCoroutine(deactivateShell(kClipHiddenTime));
    playReloadSound();
    setAnimCount(kReloading);
    cancelInvoke("AnimExit");  // a shot's own return to idle must not cut the reload short
    // Left alone, the count goes to 3 at 0.75 s and to 0 at 1.75 s, so fire() still refuses for
    // 0.4 s after kReloadTime has passed.
    invoke("ReloadClip", kClipOutTime);
    loadClip();
    tutorial::fireStepDone();
}

// --- rifle visibility ---

void GenericShooter_Assault::applyCamSwitch(bool state) {
    // Only the rifle's own parts: the hands stay, and the assault rifle has no scope overlay.
    for (const auto& part : GunMesh) {
        if (auto* mesh = part ? part->getComponent<engine::MeshRenderer>() : nullptr) {
            mesh->setEnabled(state);
        }
    }
}

// --- registration ---

void GenericShooter_Assault::registerType() {
    engine::Registry::instance()
        .define<GenericShooter_Assault>("GenericShooter_Assault")
        .base<RifleCore>()
        .field("Is_ReadyShoot", &GenericShooter_Assault::Is_ReadyShoot)
        .field("Is_Fire", &GenericShooter_Assault::Is_Fire)
        .property("AnimCount", [](const GenericShooter_Assault& r) { return r.AnimCount(); },
                  [](GenericShooter_Assault& r, int32_t v) { r.setAnimCount(v); })
        .op("AnimExit", &GenericShooter_Assault::AnimExit)
        .op("ReloadClip", &GenericShooter_Assault::ReloadClip)
        .op("CheckFire", &GenericShooter_Assault::CheckFire)
        .staticField("myScript", &myScript);
}

}  // namespace game
