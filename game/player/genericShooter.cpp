/*
 * Paces shots with a countdown, ties reloading to an animation clip and swaps the rifle model for
 * the scope overlay. A shot runs from pullTrigger through fire into the shared sendShot and
 * spendRound, and an emptied clip leads on to reload. The recorded fraction of the reload clip
 * lets onEnable restart the timers of an interrupted reload. Two separate components follow:
 * weaponSway tilts the rifle against the camera's turning, and shell plays a random sound on
 * impact.
 */
#include "game/player/genericShooter.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/hud/TutorialHooks.h"
#include "game/hud/UIcontrol.h"

namespace game {

engine::Ref<genericShooter> genericShooter::myScript;

namespace {

constexpr int32_t kBonusLevelClip = 2;

bool onBonusLevel() {
    const engine::Prefs* prefs = engine::Prefs::current();
    return prefs != nullptr && (prefs->getInt("BonusLevel_3", 0) == 1 || prefs->getInt("BonusLevel_7", 0) == 1);
}

void showScope(bool shown) {
    if (UIcontrol* h = UIcontrol::Obj.get(); h != nullptr && h->Sniperscope) {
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
    // The base goes first: it clears the switch ring and started_, which onEnable depends on.
    RifleCore::awake();
    myScript = this;
    animation_ = gameObject().getComponent<engine::Animation>();
}

void genericShooter::stopAnimation() {
    if (animation_) {
        animation_->stop();
    }
}

void genericShooter::afterOnstart() {
    if (onBonusLevel()) {
        ammoToReload = kBonusLevelClip;  // the clip loaded by onstart keeps its size; later reloads load two
    }
}

void genericShooter::onEnable() {
    // A gun change that put the rifle away mid-reload stopped the reload's timers: pick it up where it stood.
    if (started_ && isreloading) {
        resumeReload();
    }
}

// Due times are absolute, so switches left waiting would all be overdue when the rifle comes back.
void genericShooter::onDisable() { dropPendingSwitches(); }

// --- every frame ---

void genericShooter::recordPlayPositions() {
    if (animation_) {
        if (const engine::AnimationState* s = animation_->state(reloadAnim)) {
            // Kept as a fraction of the clip; reload and resumeReload multiply it by the clip's
            // length to get seconds.
            frame = s->normalizedTime();
        }
    }
}

void genericShooter::reloadFromReserve() {
    if (!isBulletMoving) {
        // A click on the empty rifle in the frame before a pick-up left reloading barred; the reserve is back.
        canreload = true;
        // May decline while the fire clip is playing; checkAmmunition then comes back here on the
        // next frame until the load goes through.
        reload();
        canfire = true;
    }
}

void genericShooter::pullTrigger(bool shootHeld) {
    // Runs down whether or not the trigger is held. A shot sets it to the full delay again, so a
    // long pause does not save up extra shots.
    timefire -= engine::Time::delta();
    // A shot needs a round in the clip: while the fire clip still plays after the last round, the reload waits
    // and the trigger must not fire an empty chamber.
    if (shootHeld && canfire && !isreloading && timefire <= 0.0f && currentammo > 0) {
        fire();
        timefire = DelayForShoot;
    }
}

// --- firing ---

void genericShooter::fire() {
    sendShot();
    if (animation_) {
        if (engine::AnimationState* s = animation_->state(fireAnim)) {
            s->speed = fireAnimSpeed;
            animation_->play(fireAnim);
        }
    }
    spendRound();
    // The fire clip has usually just started, so this reload returns early and the loading is left
    // to checkAmmunition.
    if (currentammo <= 0) {
        reload();
        engine::Log::info("reload call currentammo={}", currentammo);
        // The sum is the same whether or not the reload went through, since loading an empty clip
        // only moves rounds from one count to the other.
        if (ammo + currentammo <= 0) {
            showOutOfAmmo();
        }
    }
    UpdateAmmoCount();
}

void genericShooter::OnShoot() {
    isBulletMoving = false;
    canfire = true;
}

void genericShooter::CreateBullet(engine::Vec3 /*targetPosition*/) {
    isBulletMoving = true;
    // Without the pending OnShoot, isBulletMoving stays true until OnShoot is called some other
    // way, and reloadFromReserve waits that long.
    cancelInvoke("OnShoot");
    invoke("SetToMoveCamera", kBulletCameraDelay);
}

void genericShooter::SetToMoveCamera() {
    if (obj_BullettoFollow) {
        // Detached with its world placement kept, so it no longer moves with its former parent.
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
    // Zero when the reload clip has not been under way, or when there is no clip; in the latter
    // case the reload wait is zero too.
    const float t0 = length * frame;
    startReloadTimers(length, t0);
    playReloadSound();
    if (clip != nullptr) {
        animation_->play(reloadAnim);
        animation_->state(reloadAnim)->time = t0;
    }
    // The rounds count as loaded at once; isreloading is what holds the trigger until the clip has
    // run out.
    loadClip();
    showScope(false);
    tutorial::fireStepDone();
}

void genericShooter::startReloadTimers(float length, float t0) {
    // For a clip of 2 s resumed at fraction 0.25, t0 is 0.5: the reload ends after 1.5 s and the
    // magazine returns after 0.5 s, at the clip's midpoint.
    startCoroutine(setreload(length - t0));
    startCoroutine(deactivateShell(0.5f * length - t0));
}

// Does not call loadClip, because reload already moved the rounds when it began; a second call
// would take another clip from the reserve.
void genericShooter::resumeReload() {
    const engine::AnimationClip* clip = animation_ ? animation_->getClip(reloadAnim) : nullptr;
    const float length = clip != nullptr ? clip->length : 0.0f;
    startReloadTimers(length, length * frame);
    playReloadSound();
}

// --- rifle and scope visibility ---

void genericShooter::applyCamSwitch(bool state) {
    for (const auto& part : GunMesh) {
        showModel(part, state);
    }
    showModel(Hands, state);
    // The scope is the exact opposite of the model, so one of the two is shown at a time.
    showScope(!state);
}

// --- weaponSway ---

void weaponSway::start() {
    // Taken once as the rest pose that lateUpdate tilts away from and returns to.
    originalLocalRot = transform().localEulerAngles();
    if (myCamera) {
        prevRotation = myCamera->transform().eulerAngles();
    }
}

void weaponSway::lateUpdate() {
    if (!myCamera) {
        return;
    }
    // Aiming leaves a sixth of the sway: a maxrotate of 6 allows a tilt of 1.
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
    // One degree of tilt for each full 20 degrees per second of turning: 50 gives 2, and 200 gives
    // 10, which a limit of 6 cuts to 6.
    Xtilt = engine::math::clamp(std::floor(v.x / 20.0f), -clamp, clamp);
    Ytilt = engine::math::clamp(std::floor(v.y / 20.0f), -clamp, clamp);
    // The tilt is subtracted, so the rifle trails behind the turn; without turning the target is
    // the rest pose.
    const engine::Quat target =
        engine::math::fromEuler(originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z);
    transform().setLocalRotation(engine::math::nlerp(transform().localRotation(), target, smooth * dt * speed));
}

// --- shell ---

void shell::onCollisionEnter(const engine::Collision& /*collision*/) {
    // A case that bounces while its sound is playing does not restart it. The empty check also
    // protects the indexing below.
    if (!myAudioSource || myAudioSource->isPlaying() || shellsounds.empty()) {
        return;
    }
    // The upper bound is exclusive, so three sounds give an index of 0, 1 or 2.
    const int32_t pick = engine::Random::range(0, static_cast<int32_t>(shellsounds.size()));
    myAudioSource->clip = shellsounds[static_cast<size_t>(pick)];
    myAudioSource->play();
}

// --- registration ---

void genericShooter::registerType() {
    engine::Registry::instance()
        .define<genericShooter>("genericShooter")
        .base<RifleCore>()
        .field("fireAnim", &genericShooter::fireAnim)
        .field("reloadAnim", &genericShooter::reloadAnim)
        .field("frame", &genericShooter::frame)
        .field("timefire", &genericShooter::timefire)
        .field("isBulletMoving", &genericShooter::isBulletMoving)
        .field("obj_BullettoFollow", &genericShooter::obj_BullettoFollow)
        .op("CreateBullet", &genericShooter::CreateBullet)
        .op("SetToMoveCamera", &genericShooter::SetToMoveCamera)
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
