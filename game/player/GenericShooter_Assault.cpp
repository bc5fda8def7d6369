#include "game/player/GenericShooter_Assault.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/hud/TutorialHooks.h"
#include "game/hud/UIcontrol.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/common/EffectTemplates.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"

namespace game {

engine::Ref<GenericShooter_Assault> GenericShooter_Assault::myScript;

namespace {

constexpr float kRetractRate = 5.0f;
constexpr float kFieldRate = 5.0f;  // lerp factor per second of both cameras' fields of view
constexpr float kCamSwitchDelay = 0.05f;
constexpr int kMaxShells = 10;
constexpr engine::Vec3 kShellForce{20.0f, 80.0f, 0.0f};
constexpr engine::Vec3 kShellTorque{35.0f, 45.0f, 0.0f};

bool keyHeld(std::string_view key) {
    const engine::Input* input = engine::Input::current();
    return input != nullptr && input->getKey(key);
}

bool fireButtonDown() {
    const engine::Input* input = engine::Input::current();
    return input != nullptr && input->getButtonDown("Fire1");
}

}  // namespace

// --- lifecycle ---

void GenericShooter_Assault::awake() {
    myScript = this;
    animator_ = gameObject().getComponent<engine::Animator>();
    sway_ = gameObject().getComponent<weaponSway>();
    switchCount_ = 0;
    started_ = false;
}

void GenericShooter_Assault::start() {
    setAnimCount(kIdle);
    if (nextField == 0.0f) {
        nextField = normalFOV;
    }
    if (weaponnextfield == 0.0f) {
        weaponnextfield = weaponnormalFOV;
    }
    onstart();
    if (muzzle) {
        muzzle->setActive(false);
    }
    if (player) {
        playerscript = player->getComponent<playercontroller>();
    }
    UpdateAmmoCount();
    started_ = true;
}

void GenericShooter_Assault::onEnable() {
    if (!started_) {
        return;
    }
    // Putting the rifle away stopped its reload timers; the delayed "AnimCount" steps ran on meanwhile.
    const double now = world().time().time;
    if (isreloading) {
        startCoroutine(setreload(static_cast<float>(reloadEnds_ - now)));
    }
    if (clipShell && !clipShell->activeSelf() && now >= clipBackAt_) {
        clipShell->setActive(true);
    } else if (clipShell && !clipShell->activeSelf()) {
        startCoroutine(deactivateShell(static_cast<float>(clipBackAt_ - now)));
    }
    switchCount_ = 0;
}

void GenericShooter_Assault::onstart() {
    if (myAudioSource) {
        myAudioSource->stop();
    }
    if (fireAudioSource) {
        fireAudioSource->stop();
    }
    retract = false;
    if (weaponRoot) {
        if (auto* controller = weaponRoot->getComponent<engine::Animator>()) {
            controller->setBool("twohanded", twohanded);
        }
    }
    if (rayfirer) {
        for (const auto& component : rayfirer->components()) {
            if (const engine::FieldInfo* field = component->type().findField("projectilecount")) {
                field->set(*component, engine::Value(projectilecount));
            }
        }
    }
    setAnimCount(kIdle);
    isreloading = true;
    ammo = ammoToReload;
    reload();
}

void GenericShooter_Assault::doNormal() {
    retract = false;
    onstart();
}

void GenericShooter_Assault::UpdateAmmoCount() {
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->ShowAmmoCount(currentammo, ammo);
    }
}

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

void GenericShooter_Assault::update() {
    if (Ignorenow) {
        return;
    }
    if (myAudioSource) {
        audioTime = myAudioSource->time();
    }
    const float dt = engine::Time::delta();
    followFieldsOfView(dt);
    if (retract) {
        canfire = false;
        moveToward(retractPos, kRetractRate * dt);
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    }
    aimOrHip(dt);
    checkAmmunition();
    const bool shootHeld = keyHeld("F") || UIcontrol::Enableshoot;
    if (shootHeld && canfire && !isreloading) {
        fire();
    }
    if (Is_Fire && Is_ReadyShoot) {
        fire();
    }
}

void GenericShooter_Assault::followFieldsOfView(float dt) {
    if (Cam) {
        Cam->fieldOfView = engine::math::lerp(Cam->fieldOfView, nextField, kFieldRate * dt);
        CameraControllesAssaults::_targetFieldOfView = Cam->fieldOfView;
    }
    if (weaponcamera) {
        weaponcamera->fieldOfView = engine::math::lerp(weaponcamera->fieldOfView, weaponnextfield, kFieldRate * dt);
    }
}

void GenericShooter_Assault::aimOrHip(float dt) {
    const bool aiming = (keyHeld("Z") || UIcontrol::Enablezoom) && canaim;
    if (sway_) {
        sway_->doaim = aiming;
    }
    moveToward(aiming ? aimposition : normalposition, (aiming ? 2.0f * speed : speed) * dt);
    CamSwitching(!aiming);
    nextField = aiming ? aimFOV : normalFOV;
    weaponnextfield = aiming ? weaponaimFOV : weaponnormalFOV;
    if (playerscript) {
        playerscript->canrun = !aiming;
    }
}

void GenericShooter_Assault::moveToward(const engine::Vec3& target, float maxDelta) {
    engine::Transform& t = transform();
    t.setLocalPosition(engine::math::moveTowards(t.localPosition(), target, maxDelta));
}

void GenericShooter_Assault::checkAmmunition() {
    if (currentammo > 0) {
        return;
    }
    if (ammo <= 0) {
        canfire = false;
        canreload = false;
        if (fireButtonDown()) {
            if (myAudioSource && !emptySound.empty()) {
                myAudioSource->playOneShot(emptySound);
            }
        } else {
            canreload = true;
        }
        return;
    }
    reload();
    canfire = true;
    engine::Log::info("reload call currentammo={}", currentammo);
}

void GenericShooter_Assault::lateUpdate() { runDueSwitches(); }

// --- firing ---

void GenericShooter_Assault::fire() {
    // The controller's state paces automatic fire: a shot holds "AnimCount" at 1 for 0.1 s.
    if (animCount_ != kIdle) {
        return;
    }
    Is_ReadyShoot = false;
    invoke("OnShoot", DelayForShoot);
    if (muzzle && !muzzle->activeSelf()) {
        muzzle->setActive(true);
    }
    if (rayfirer) {
        rayfirer->sendMessage("fire");
    }
    if (fireAudioSource) {
        fireAudioSource->clip = fireSound;
        fireAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
        fireAudioSource->play();
    }
    setAnimCount(kFiring);
    --currentammo;
    startCoroutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) {
        Is_Fire = false;
        reload();
        engine::Log::info("reload call");
        engine::Log::info("reload call currentammo={}", currentammo);
        if (ammo + currentammo <= 0) {
            showOutOfAmmo();
        }
    } else {
        invoke("AnimExit", kShotTime);
    }
    UpdateAmmoCount();
}

void GenericShooter_Assault::showOutOfAmmo() const {
    if (UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && hud->G_OutOfAmmoHelp) {
        hud->G_OutOfAmmoHelp->setActive(true);
    }
}

// --- reloading ---

void GenericShooter_Assault::reload() {
    engine::Log::info("-------- Reload");
    startCoroutine(setreload(kReloadTime));
    startCoroutine(deactivateShell(kClipHiddenTime));
    if (myAudioSource) {
        myAudioSource->clip = reloadSound;
        myAudioSource->loop = false;
        myAudioSource->volume = 1.0f;
        myAudioSource->play();
        myAudioSource->setTime(audioTime);
    }
    setAnimCount(kReloading);
    cancelInvoke("AnimExit");  // a shot's own return to idle must not cut the reload short
    invoke("ReloadClip", kClipOutTime);
    const int32_t n = ammo >= ammoToReload ? ammoToReload : ammo;
    ammo -= n;
    currentammo = n;
    tutorial::fireStepDone();
}

engine::Coroutine GenericShooter_Assault::setreload(float wait) {
    isreloading = true;
    canaim = false;
    reloadEnds_ = world().time().time + wait;
    co_await engine::WaitForSeconds{wait};
    isreloading = false;
    canaim = true;
}

engine::Coroutine GenericShooter_Assault::deactivateShell(float wait) {
    if (clipShell) {
        clipShell->setActive(false);
    }
    clipBackAt_ = world().time().time + wait;
    co_await engine::WaitForSeconds{wait};
    if (clipShell) {
        clipShell->setActive(true);
    }
}

// --- cartridge cases ---

engine::Coroutine GenericShooter_Assault::ejectshell(float wait) {
    co_await engine::WaitForSeconds{wait};
    if (!shellPos) {
        co_return;
    }
    engine::GameObject* shellCase = nextShellCase();
    if (shellCase == nullptr) {
        co_return;
    }
    if (auto* body = shellCase->getComponent<engine::Rigidbody>()) {
        body->addRelativeForce(kShellForce);
        body->addRelativeTorque(kShellTorque);
    }
}

engine::GameObject* GenericShooter_Assault::nextShellCase() {
    return nextPooledCopy(Bulletshells, shell, shellPos->transform(), kMaxShells);
}

// --- rifle visibility ---

void GenericShooter_Assault::CamSwitching(bool Is_CamState) {
    // One is started every frame: they wait in a fixed ring rather than as timed sequences, so the frame
    // allocates nothing. Those due together collapse into the last.
    const double due = world().time().time + kCamSwitchDelay;
    if (switchCount_ > 0) {
        PendingSwitch& last = switches_[(switchHead_ + switchCount_ - 1) % kMaxPendingSwitches];
        if (last.due == due) {
            last.state = Is_CamState;
            return;
        }
    }
    if (switchCount_ == kMaxPendingSwitches) {
        switchHead_ = (switchHead_ + 1) % kMaxPendingSwitches;
        --switchCount_;
    }
    switches_[(switchHead_ + switchCount_) % kMaxPendingSwitches] = PendingSwitch{due, Is_CamState};
    ++switchCount_;
}

void GenericShooter_Assault::runDueSwitches() {
    const double now = world().time().time;
    while (switchCount_ > 0 && now + 1e-9 >= switches_[switchHead_].due) {
        // Only the rifle's own parts: the hands stay, and the assault rifle has no scope overlay.
        for (const auto& part : GunMesh) {
            if (auto* mesh = part ? part->getComponent<engine::MeshRenderer>() : nullptr) {
                mesh->setEnabled(switches_[switchHead_].state);
            }
        }
        switchHead_ = (switchHead_ + 1) % kMaxPendingSwitches;
        --switchCount_;
    }
}

// --- registration ---

void GenericShooter_Assault::registerType() {
    engine::Registry::instance()
        .define<GenericShooter_Assault>("GenericShooter_Assault")
        .field("normalposition", &GenericShooter_Assault::normalposition)
        .field("aimposition", &GenericShooter_Assault::aimposition)
        .field("aimFOV", &GenericShooter_Assault::aimFOV)
        .field("normalFOV", &GenericShooter_Assault::normalFOV)
        .field("weaponnormalFOV", &GenericShooter_Assault::weaponnormalFOV)
        .field("weaponaimFOV", &GenericShooter_Assault::weaponaimFOV)
        .field("speed", &GenericShooter_Assault::speed)
        .field("player", &GenericShooter_Assault::player)
        .field("weaponRoot", &GenericShooter_Assault::weaponRoot)
        .field("twohanded", &GenericShooter_Assault::twohanded)
        .field("myAudioSource", &GenericShooter_Assault::myAudioSource)
        .field("fireAudioSource", &GenericShooter_Assault::fireAudioSource)
        .field("emptySound", &GenericShooter_Assault::emptySound)
        .field("fireSound", &GenericShooter_Assault::fireSound)
        .field("reloadSound", &GenericShooter_Assault::reloadSound)
        .field("ammoToReload", &GenericShooter_Assault::ammoToReload)
        .field("projectilecount", &GenericShooter_Assault::projectilecount)
        .field("fireAnimSpeed", &GenericShooter_Assault::fireAnimSpeed)
        .field("shell", &GenericShooter_Assault::shell)
        .field("shellPos", &GenericShooter_Assault::shellPos)
        .field("shellejectdelay", &GenericShooter_Assault::shellejectdelay)
        .field("ammo", &GenericShooter_Assault::ammo)
        .field("currentammo", &GenericShooter_Assault::currentammo)
        .field("muzzle", &GenericShooter_Assault::muzzle)
        .field("clipShell", &GenericShooter_Assault::clipShell)
        .field("retractPos", &GenericShooter_Assault::retractPos)
        .field("weaponcamera", &GenericShooter_Assault::weaponcamera)
        .field("nextField", &GenericShooter_Assault::nextField)
        .field("weaponnextfield", &GenericShooter_Assault::weaponnextfield)
        .field("canaim", &GenericShooter_Assault::canaim)
        .field("retract", &GenericShooter_Assault::retract)
        .field("canfire", &GenericShooter_Assault::canfire)
        .field("canreload", &GenericShooter_Assault::canreload)
        .field("isreloading", &GenericShooter_Assault::isreloading)
        .field("rayfirer", &GenericShooter_Assault::rayfirer)
        .field("audioTime", &GenericShooter_Assault::audioTime)
        .field("DelayForShoot", &GenericShooter_Assault::DelayForShoot)
        .field("Hands", &GenericShooter_Assault::Hands)
        .field("GunMesh", &GenericShooter_Assault::GunMesh)
        .field("Bulletshells", &GenericShooter_Assault::Bulletshells)
        .field("Cam", &GenericShooter_Assault::Cam)
        .field("Ignorenow", &GenericShooter_Assault::Ignorenow)
        .field("playerscript", &GenericShooter_Assault::playerscript)
        .field("Is_ReadyShoot", &GenericShooter_Assault::Is_ReadyShoot)
        .field("Is_Fire", &GenericShooter_Assault::Is_Fire)
        .property("AnimCount", [](const GenericShooter_Assault& r) { return r.AnimCount(); },
                  [](GenericShooter_Assault& r, int32_t v) { r.setAnimCount(v); })
        .op("onstart", &GenericShooter_Assault::onstart)
        .op("UpdateAmmoCount", &GenericShooter_Assault::UpdateAmmoCount)
        .op("reload", &GenericShooter_Assault::reload)
        .op("fire", &GenericShooter_Assault::fire)
        .op("OnShoot", &GenericShooter_Assault::OnShoot)
        .op("doRetract", &GenericShooter_Assault::doRetract)
        .op("doNormal", &GenericShooter_Assault::doNormal)
        .op("AnimExit", &GenericShooter_Assault::AnimExit)
        .op("ReloadClip", &GenericShooter_Assault::ReloadClip)
        .op("CheckFire", &GenericShooter_Assault::CheckFire)
        .op("CamSwitching", &GenericShooter_Assault::CamSwitching)
        .staticField("myScript", &myScript);
}

}  // namespace game
