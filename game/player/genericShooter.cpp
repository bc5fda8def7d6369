#include "game/player/genericShooter.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/hud/TutorialHooks.h"
#include "game/hud/UIcontrol.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/common/EffectTemplates.h"
#include "game/player/playercontroller.h"

namespace game {

engine::Ref<genericShooter> genericShooter::myScript;

namespace {

constexpr float kRetractRate = 5.0f;  // units per second toward the lowered position
constexpr float kMainFieldRate = 5.0f;  // lerp factor per second of the main camera's field of view
constexpr float kWeaponFieldRate = 2.0f;
constexpr engine::Vec3 kShellForce{20.0f, 80.0f, 0.0f};
constexpr engine::Vec3 kShellTorque{35.0f, 45.0f, 0.0f};
constexpr int32_t kBonusLevelClip = 2;

bool keyHeld(std::string_view key) {
    const engine::Input* input = engine::Input::current();
    return input != nullptr && input->getKey(key);
}

bool fireButtonDown() {
    const engine::Input* input = engine::Input::current();
    return input != nullptr && input->getButtonDown("Fire1");
}

bool onBonusLevel() {
    const engine::Prefs* prefs = engine::Prefs::current();
    return prefs != nullptr && (prefs->getInt("BonusLevel_3", 0) == 1 || prefs->getInt("BonusLevel_7", 0) == 1);
}

UIcontrol* hud() { return UIcontrol::Obj.get(); }

void showScope(bool shown) {
    if (UIcontrol* h = hud(); h != nullptr && h->Sniperscope) {
        h->Sniperscope->setEnabled(shown);
    }
}

void showModel(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (!part) {
        return;
    }
    if (auto* mesh = part->getComponent<engine::MeshRenderer>()) {
        mesh->setEnabled(shown);
    }
}

}  // namespace

// --- lifecycle ---

void genericShooter::awake() {
    myScript = this;
    // A copy made from a rifle that already ran starts afresh.
    animation_ = gameObject().getComponent<engine::Animation>();
    sway_ = gameObject().getComponent<weaponSway>();
    switchCount_ = 0;
    started_ = false;
}

void genericShooter::start() {
    if (animation_) {
        animation_->stop();
    }
    // Until the first frame has set them, the field-of-view targets follow the hip values rather than zero.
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
    if (onBonusLevel()) {
        ammoToReload = kBonusLevelClip;  // the clip loaded above keeps its size; later reloads load two
    }
    UpdateAmmoCount();
    started_ = true;
}

void genericShooter::onEnable() {
    // A gun change that put the rifle away mid-reload stopped the reload's timers: pick it up where it stood.
    if (started_ && isreloading) {
        resumeReload();
    }
}

void genericShooter::onDisable() { switchCount_ = 0; }

void genericShooter::onstart() {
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
    if (animation_) {
        animation_->stop();
    }
    isreloading = true;
    ammo = ammoToReload;
    reload();
}

void genericShooter::UpdateAmmoCount() {
    if (UIcontrol* h = hud()) {
        h->ShowAmmoCount(currentammo, ammo);
    }
}

// --- every frame ---

void genericShooter::update() {
    if (Ignorenow) {
        return;
    }
    if (myAudioSource) {
        audioTime = myAudioSource->time();
    }
    if (animation_) {
        if (const engine::AnimationState* s = animation_->state(reloadAnim)) {
            frame = s->normalizedTime();
        }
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
    timefire -= dt;
    const bool shootHeld = keyHeld("F") || UIcontrol::Enableshoot;
    // A shot needs a round in the clip: while the fire clip still plays after the last round, the reload waits
    // and the trigger must not fire an empty chamber.
    if (shootHeld && canfire && !isreloading && timefire <= 0.0f && currentammo > 0) {
        fire();
        timefire = DelayForShoot;
    }
}

void genericShooter::followFieldsOfView(float dt) {
    if (Cam) {
        Cam->fieldOfView = engine::math::lerp(Cam->fieldOfView, nextField, kMainFieldRate * dt);
        CameraControllesAssaults::_targetFieldOfView = Cam->fieldOfView;
    }
    if (weaponcamera) {
        weaponcamera->fieldOfView =
            engine::math::lerp(weaponcamera->fieldOfView, weaponnextfield, kWeaponFieldRate * dt);
    }
}

void genericShooter::aimOrHip(float dt) {
    const bool aiming = (keyHeld("Z") || UIcontrol::Enablezoom) && canaim;
    if (sway_) {
        sway_->doaim = aiming;
    }
    moveToward(aiming ? aimposition : normalposition, speed * dt);
    CamSwitching(aiming ? isBulletMoving : true);
    nextField = aiming ? aimFOV : normalFOV;
    weaponnextfield = aiming ? weaponaimFOV : weaponnormalFOV;
    if (playerscript) {
        playerscript->canrun = !aiming;
    }
}

void genericShooter::moveToward(const engine::Vec3& target, float maxDelta) {
    engine::Transform& t = transform();
    t.setLocalPosition(engine::math::moveTowards(t.localPosition(), target, maxDelta));
}

void genericShooter::checkAmmunition() {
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
    if (!isBulletMoving) {
        // A click on the empty rifle in the frame before a pick-up left reloading barred; the reserve is back.
        canreload = true;
        reload();
        canfire = true;
    }
}

void genericShooter::lateUpdate() { runDueSwitches(); }

// --- firing ---

void genericShooter::fire() {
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
    if (animation_) {
        if (engine::AnimationState* s = animation_->state(fireAnim)) {
            s->speed = fireAnimSpeed;
            animation_->play(fireAnim);
        }
    }
    --currentammo;
    startCoroutine(ejectshell(shellejectdelay));
    if (currentammo <= 0) {
        reload();
        engine::Log::info("reload call currentammo={}", currentammo);
        if (ammo + currentammo <= 0) {
            if (UIcontrol* h = hud(); h != nullptr && h->G_OutOfAmmoHelp) {
                h->G_OutOfAmmoHelp->setActive(true);
            }
        }
    }
    UpdateAmmoCount();
}

void genericShooter::OnShoot() {
    isBulletMoving = false;
    canfire = true;
}

void genericShooter::doRetract() { retract = true; }

void genericShooter::doNormal() {
    retract = false;
    onstart();
}

void genericShooter::CreateBullet(engine::Vec3 /*targetPosition*/) {
    isBulletMoving = true;
    cancelInvoke("OnShoot");
    invoke("SetToMoveCamera", kBulletCameraDelay);
}

void genericShooter::SetToMoveCamera() {
    if (obj_BullettoFollow) {
        obj_BullettoFollow->transform().setParent(nullptr, true);
    }
}

// --- reloading ---

void genericShooter::reload() {
    if ((animation_ && animation_->isPlaying()) || !canreload) {
        return;
    }
    // With nothing in reserve there is nothing to load: no reload clip, no lowered scope.
    if (ammo <= 0) {
        return;
    }
    const engine::AnimationClip* clip = animation_ ? animation_->getClip(reloadAnim) : nullptr;
    const float length = clip != nullptr ? clip->length : 0.0f;
    const float t0 = length * frame;
    startReloadTimers(length, t0);
    playReloadSound();
    if (clip != nullptr) {
        animation_->play(reloadAnim);
        animation_->state(reloadAnim)->time = t0;
    }
    const int32_t n = ammo >= ammoToReload ? ammoToReload : ammo;
    ammo -= n;
    currentammo = n;
    showScope(false);
    tutorial::fireStepDone();
}

void genericShooter::startReloadTimers(float length, float t0) {
    startCoroutine(setreload(length - t0));
    startCoroutine(deactivateShell(0.5f * length - t0));
}

void genericShooter::playReloadSound() {
    if (!myAudioSource) {
        return;
    }
    myAudioSource->clip = reloadSound;
    myAudioSource->loop = false;
    myAudioSource->volume = 1.0f;
    myAudioSource->play();
    myAudioSource->setTime(audioTime);
}

void genericShooter::resumeReload() {
    const engine::AnimationClip* clip = animation_ ? animation_->getClip(reloadAnim) : nullptr;
    const float length = clip != nullptr ? clip->length : 0.0f;
    startReloadTimers(length, length * frame);
    playReloadSound();
}

engine::Coroutine genericShooter::setreload(float wait) {
    isreloading = true;
    canaim = false;
    co_await engine::WaitForSeconds{wait};
    isreloading = false;
    canaim = true;
}

engine::Coroutine genericShooter::deactivateShell(float wait) {
    if (clipShell) {
        clipShell->setActive(false);
    }
    co_await engine::WaitForSeconds{wait};
    if (clipShell) {
        clipShell->setActive(true);
    }
}

// --- cartridge cases ---

engine::Coroutine genericShooter::ejectshell(float wait) {
    co_await engine::WaitForSeconds{wait};
    if (!shellPos) {
        co_return;
    }
    engine::GameObject* shellCase = nextShellCase();
    if (shellCase == nullptr) {
        co_return;  // all ten cases are still in the air or on the ground
    }
    if (auto* body = shellCase->getComponent<engine::Rigidbody>()) {
        body->addRelativeForce(kShellForce);
        body->addRelativeTorque(kShellTorque);
    }
}

engine::GameObject* genericShooter::nextShellCase() {
    return nextPooledCopy(Bulletshells, shell, shellPos->transform(), kMaxShells);
}

// --- rifle and scope visibility ---

void genericShooter::CamSwitching(bool Is_CamState) {
    const double due = world().time().time + kCamSwitchDelay;
    if (switchCount_ > 0) {
        PendingSwitch& last = switches_[(switchHead_ + switchCount_ - 1) % kMaxPendingSwitches];
        if (last.due == due) {
            last.state = Is_CamState;  // due together: the later one decides
            return;
        }
    }
    if (switchCount_ == kMaxPendingSwitches) {
        // Only at frame rates far beyond any display: the oldest comes a little early.
        applyCamSwitch(switches_[switchHead_].state);
        switchHead_ = (switchHead_ + 1) % kMaxPendingSwitches;
        --switchCount_;
    }
    switches_[(switchHead_ + switchCount_) % kMaxPendingSwitches] = PendingSwitch{due, Is_CamState};
    ++switchCount_;
}

void genericShooter::runDueSwitches() {
    const double now = world().time().time;
    while (switchCount_ > 0 && now + 1e-9 >= switches_[switchHead_].due) {
        applyCamSwitch(switches_[switchHead_].state);
        switchHead_ = (switchHead_ + 1) % kMaxPendingSwitches;
        --switchCount_;
    }
}

void genericShooter::applyCamSwitch(bool state) {
    for (const auto& part : GunMesh) {
        showModel(part, state);
    }
    showModel(Hands, state);
    showScope(!state);
}

// --- weaponSway ---

void weaponSway::start() {
    originalLocalRot = transform().localEulerAngles();
    if (myCamera) {
        prevRotation = myCamera->transform().eulerAngles();
    }
}

void weaponSway::lateUpdate() {
    if (!myCamera) {
        return;
    }
    clamp = doaim ? maxrotate / 6.0f : maxrotate;
    const engine::Vec3 rotation = myCamera->transform().eulerAngles();
    const float dt = engine::Time::delta();
    if (dt == 0.0f) {
        // Paused: no turn rate to follow, and the rifle holds still.
        prevRotation = rotation;
        return;
    }
    const engine::Vec3 v = (rotation - prevRotation) / dt;
    prevRotation = rotation;
    Xtilt = engine::math::clamp(std::floor(v.x / 20.0f), -clamp, clamp);
    Ytilt = engine::math::clamp(std::floor(v.y / 20.0f), -clamp, clamp);
    const engine::Quat target =
        engine::math::fromEuler(originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z);
    transform().setLocalRotation(engine::math::nlerp(transform().localRotation(), target, smooth * dt * speed));
}

// --- shell ---

void shell::onCollisionEnter(const engine::Collision& /*collision*/) {
    if (!myAudioSource || myAudioSource->isPlaying() || shellsounds.empty()) {
        return;
    }
    const int32_t pick = engine::Random::range(0, static_cast<int32_t>(shellsounds.size()));
    myAudioSource->clip = shellsounds[static_cast<size_t>(pick)];
    myAudioSource->play();
}

// --- registration ---

void genericShooter::registerType() {
    engine::Registry::instance()
        .define<genericShooter>("genericShooter")
        .field("normalposition", &genericShooter::normalposition)
        .field("aimposition", &genericShooter::aimposition)
        .field("aimFOV", &genericShooter::aimFOV)
        .field("normalFOV", &genericShooter::normalFOV)
        .field("weaponnormalFOV", &genericShooter::weaponnormalFOV)
        .field("weaponaimFOV", &genericShooter::weaponaimFOV)
        .field("speed", &genericShooter::speed)
        .field("player", &genericShooter::player)
        .field("weaponRoot", &genericShooter::weaponRoot)
        .field("twohanded", &genericShooter::twohanded)
        .field("myAudioSource", &genericShooter::myAudioSource)
        .field("fireAudioSource", &genericShooter::fireAudioSource)
        .field("emptySound", &genericShooter::emptySound)
        .field("fireSound", &genericShooter::fireSound)
        .field("reloadSound", &genericShooter::reloadSound)
        .field("ammoToReload", &genericShooter::ammoToReload)
        .field("projectilecount", &genericShooter::projectilecount)
        .field("fireAnim", &genericShooter::fireAnim)
        .field("fireAnimSpeed", &genericShooter::fireAnimSpeed)
        .field("reloadAnim", &genericShooter::reloadAnim)
        .field("shell", &genericShooter::shell)
        .field("shellPos", &genericShooter::shellPos)
        .field("shellejectdelay", &genericShooter::shellejectdelay)
        .field("ammo", &genericShooter::ammo)
        .field("currentammo", &genericShooter::currentammo)
        .field("muzzle", &genericShooter::muzzle)
        .field("clipShell", &genericShooter::clipShell)
        .field("retractPos", &genericShooter::retractPos)
        .field("weaponcamera", &genericShooter::weaponcamera)
        .field("nextField", &genericShooter::nextField)
        .field("weaponnextfield", &genericShooter::weaponnextfield)
        .field("canaim", &genericShooter::canaim)
        .field("retract", &genericShooter::retract)
        .field("canfire", &genericShooter::canfire)
        .field("canreload", &genericShooter::canreload)
        .field("isreloading", &genericShooter::isreloading)
        .field("rayfirer", &genericShooter::rayfirer)
        .field("frame", &genericShooter::frame)
        .field("audioTime", &genericShooter::audioTime)
        .field("DelayForShoot", &genericShooter::DelayForShoot)
        .field("Hands", &genericShooter::Hands)
        .field("GunMesh", &genericShooter::GunMesh)
        .field("Bulletshells", &genericShooter::Bulletshells)
        .field("Cam", &genericShooter::Cam)
        .field("Ignorenow", &genericShooter::Ignorenow)
        .field("playerscript", &genericShooter::playerscript)
        .field("timefire", &genericShooter::timefire)
        .field("isBulletMoving", &genericShooter::isBulletMoving)
        .field("obj_BullettoFollow", &genericShooter::obj_BullettoFollow)
        .op("onstart", &genericShooter::onstart)
        .op("UpdateAmmoCount", &genericShooter::UpdateAmmoCount)
        .op("reload", &genericShooter::reload)
        .op("fire", &genericShooter::fire)
        .op("OnShoot", &genericShooter::OnShoot)
        .op("doRetract", &genericShooter::doRetract)
        .op("doNormal", &genericShooter::doNormal)
        .op("CreateBullet", &genericShooter::CreateBullet)
        .op("SetToMoveCamera", &genericShooter::SetToMoveCamera)
        .op("CamSwitching", &genericShooter::CamSwitching)
        .staticField("myScript", &myScript);
}

void weaponSway::registerType() {
    engine::Registry::instance()
        .define<weaponSway>("weaponSway")
        .field("maxrotate", &weaponSway::maxrotate)
        .field("myCamera", &weaponSway::myCamera)
        .field("originalLocalRot", &weaponSway::originalLocalRot)
        .field("doaim", &weaponSway::doaim)
        .field("speed", &weaponSway::speed)
        .field("smooth", &weaponSway::smooth)
        .field("Ytilt", &weaponSway::Ytilt)
        .field("Xtilt", &weaponSway::Xtilt)
        .field("clamp", &weaponSway::clamp)
        .field("prevRotation", &weaponSway::prevRotation);
}

void shell::registerType() {
    engine::Registry::instance()
        .define<shell>("shell")
        .field("myAudioSource", &shell::myAudioSource)
        .field("shellsounds", &shell::shellsounds);
}

}  // namespace game
