/*
 * Drives what two rifles have in common. Each frame update eases the cameras, slides the rifle
 * toward its hip, aim or lowered place, deals with an empty clip and then passes the trigger state
 * to the subclass through pullTrigger. The subclass answers by calling back into sendShot,
 * spendRound, loadClip and the reload coroutines, which share the ammunition counts and the
 * canfire, canaim and isreloading flags. Showing or hiding the model goes another way: aimOrHip
 * queues a delayed switch in a ring, and lateUpdate applies those whose time has come.
 */
#include "game/player/RifleCore.h"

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
#include "engine/render/Render.h"
#include "game/common/EffectTemplates.h"
#include "game/hud/UIcontrol.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/genericShooter.h"
#include "game/player/playercontroller.h"

namespace game {

namespace {

constexpr float kRetractRate = 5.0f;  // units per second toward the lowered position
constexpr float kMainFieldRate = 5.0f;  // lerp factor per second of the main camera's field of view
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

void RifleCore::awake() {
    // A copy made from a rifle that already ran starts afresh.
    sway_ = gameObject().getComponent<weaponSway>();
    // A count of zero is enough to empty the ring; the head may stay where it is, since slots are
    // reckoned from it modulo the ring size.
    switchCount_ = 0;
    // Stays false until start has finished, so an onEnable that comes earlier does not try to
    // resume a reload.
    started_ = false;
}

void RifleCore::start() {
    stopAnimation();
    // Until the first frame has set them, the field-of-view targets follow the hip values rather than zero.
    if (nextField == 0.0f) {
        nextField = normalFOV;
    }
    if (weaponnextfield == 0.0f) {
        weaponnextfield = weaponnormalFOV;
    }
    // Comes before afterOnstart and UpdateAmmoCount: it resets the reserve and calls reload, and
    // the display should show the counts that result.
    onstart();
    if (muzzle) {
        muzzle->setActive(false);
    }
    if (player) {
        playerscript = player->getComponent<playercontroller>();
    }
    afterOnstart();
    UpdateAmmoCount();
    started_ = true;
}

void RifleCore::onstart() {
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
        // The shot component is found by its reflected field rather than by its type, so any
        // component on rayfirer with a "projectilecount" receives the value.
        for (const auto& component : rayfirer->components()) {
            if (const engine::FieldInfo* field = component->type().findField("projectilecount")) {
                field->set(*component, engine::Value(projectilecount));
            }
        }
    }
    // Has to precede reload: genericShooter's reload returns at once while an animation is still
    // playing.
    stopAnimation();
    isreloading = true;
    // Set, not added, so whatever reserve was left is discarded. With a clip size of 20 the
    // reserve becomes 20, and a reload that goes through moves all of it into the clip, leaving 0.
    ammo = ammoToReload;
    reload();
}

void RifleCore::UpdateAmmoCount() {
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        hud->ShowAmmoCount(currentammo, ammo);
    }
}

void RifleCore::doNormal() {
    retract = false;
    // Lowering cleared the trigger; nothing else sets it again until a shot, so bringing the rifle up does.
    canfire = true;
    onstart();
}

// --- every frame ---

void RifleCore::update() {
    if (Ignorenow) {
        return;
    }
    if (myAudioSource) {
        // Sampled while the rifle runs, so that playReloadSound can put an interrupted reload
        // sound back at this position.
        audioTime = myAudioSource->time();
    }
    // Must stay ahead of checkAmmunition and pullTrigger, since both can start a reload that reads
    // the recorded position.
    recordPlayPositions();
    const float dt = engine::Time::delta();
    // Uses the targets aimOrHip chose in the previous frame, which is why start has to give them a
    // value first.
    followFieldsOfView(dt);
    if (retract) {
        // Repeated on every lowered frame, because the delayed OnShoot of the last shot may set
        // canfire again while the rifle is going down.
        canfire = false;
        moveToward(retractPos, kRetractRate * dt);
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    }
    aimOrHip(dt);
    // Before the trigger, so that an empty clip is refilled or firing is barred before pullTrigger
    // looks at the flags.
    checkAmmunition();
    pullTrigger(keyHeld("F") || UIcontrol::Enableshoot);
}

void RifleCore::lateUpdate() { runDueSwitches(); }

void RifleCore::followFieldsOfView(float dt) {
    if (Cam) {
        // Each step covers a share of the remaining gap, so the zoom starts fast and settles
        // slowly. With a frame of 0.02 s the share is 0.1: from 65 toward 45 the first step gives
        // 63, the next 61.2.
        Cam->fieldOfView = engine::math::lerp(Cam->fieldOfView, nextField, kMainFieldRate * dt);
        // Publishes the value reached this frame, not the target it is heading for.
        CameraControllesAssaults::_targetFieldOfView = Cam->fieldOfView;
    }
    if (weaponcamera) {
        weaponcamera->fieldOfView =
            engine::math::lerp(weaponcamera->fieldOfView, weaponnextfield, weaponFieldRate() * dt);
    }
}

void RifleCore::aimOrHip(float dt) {
    // setreload clears canaim, so a held aim key is ignored during a reload and the rifle slides
    // back to the hip.
    const bool aiming = (keyHeld("Z") || UIcontrol::Enablezoom) && canaim;
    if (sway_) {
        sway_->doaim = aiming;
    }
    // Only the way to the aim position is scaled by the subclass's factor. With speed 2 and a
    // frame of 0.02 s, the way back to the hip covers at most 0.04 units.
    moveToward(aiming ? aimposition : normalposition, (aiming ? aimSlideFactor() : 1.0f) * speed * dt);
    // Queued even when nothing has changed; the ring is sized for one entry per frame.
    CamSwitching(modelShownWhile(aiming));
    nextField = aiming ? aimFOV : normalFOV;
    weaponnextfield = aiming ? weaponaimFOV : weaponnormalFOV;
    if (playerscript) {
        playerscript->canrun = !aiming;
    }
}

void RifleCore::moveToward(const engine::Vec3& target, float maxDelta) {
    engine::Transform& t = transform();
    // The step ends on the target instead of passing it, so calling this every frame at the goal
    // does no harm. Positions are relative to the parent.
    t.setLocalPosition(engine::math::moveTowards(t.localPosition(), target, maxDelta));
}

// Sorts a frame into three cases: rounds in the clip change nothing, an empty clip with reserve
// asks the subclass to reload, and both empty bars firing. The last case leaves canfire false
// until something else sets it.
void RifleCore::checkAmmunition() {
    if (currentammo > 0) {
        return;
    }
    if (ammo > 0) {
        reloadFromReserve();
        return;
    }
    canfire = false;
    canreload = false;
    // Asks for the press rather than the hold, so the empty sound plays once per pull and not on
    // each frame the button stays down.
    if (fireButtonDown()) {
        if (myAudioSource && !emptySound.empty()) {
            myAudioSource->playOneShot(emptySound);
        }
    } else {
        // Allowed again on frames without a press, so rounds that reach the reserve later can be
        // loaded.
        canreload = true;
    }
}

// --- firing ---

void RifleCore::sendShot() {
    // Scheduled before the "fire" message goes out: if the shot leads to genericShooter's
    // CreateBullet, that method cancels this call, which works only when it is already pending.
    invoke("OnShoot", DelayForShoot);
    if (muzzle && !muzzle->activeSelf()) {
        muzzle->setActive(true);
    }
    if (rayfirer) {
        rayfirer->sendMessage("fire");
    }
    if (fireAudioSource) {
        fireAudioSource->clip = fireSound;
        // Varies the pitch a little so repeated shots do not sound identical: a draw of 0 gives
        // 0.98, a draw of 0.5 gives 1.03.
        fireAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
        fireAudioSource->play();
    }
}

// Has no lower bound of its own; the caller must have made sure that currentammo is above zero, as
// genericShooter's pullTrigger does.
void RifleCore::spendRound() {
    --currentammo;
    startCoroutine(ejectshell(shellejectdelay));
}

void RifleCore::showOutOfAmmo() const {
    if (UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && hud->G_OutOfAmmoHelp) {
        hud->G_OutOfAmmoHelp->setActive(true);
    }
}

// --- reloading ---

void RifleCore::playReloadSound() {
    if (!myAudioSource) {
        return;
    }
    myAudioSource->clip = reloadSound;
    myAudioSource->loop = false;
    myAudioSource->volume = 1.0f;
    myAudioSource->play();
    // Set after play so that a reload resumed by genericShooter's resumeReload continues its sound
    // instead of starting over.
    myAudioSource->setTime(audioTime);
}

void RifleCore::loadClip() {
    // With a clip size of 20, a reserve of 50 yields 20 and keeps 30, while a reserve of 7 yields
    // 7 and keeps none.
    const int32_t n = ammo >= ammoToReload ? ammoToReload : ammo;
    ammo -= n;
    currentammo = n;
}

// Both flags change back only after the wait. If the coroutine is stopped on the way, isreloading
// stays true, and that is the sign genericShooter's onEnable uses to resume.
engine::Coroutine RifleCore::setreload(float wait) {
    isreloading = true;
    canaim = false;
    reloadEnds_ = world().time().time + wait;
    co_await engine::WaitForSeconds{wait};
    isreloading = false;
    canaim = true;
}

engine::Coroutine RifleCore::deactivateShell(float wait) {
    if (clipShell) {
        clipShell->setActive(false);
    }
    clipBackAt_ = world().time().time + wait;
    co_await engine::WaitForSeconds{wait};
    // Checked again because the object may have gone away during the wait.
    if (clipShell) {
        clipShell->setActive(true);
    }
}

// --- cartridge cases ---

engine::Coroutine RifleCore::ejectshell(float wait) {
    co_await engine::WaitForSeconds{wait};
    // Looked at after the delay, not before, since the rifle's parts may have changed by then.
    if (!shellPos) {
        co_return;
    }
    engine::GameObject* shellCase = nextPooledCopy(Bulletshells, shell, shellPos->transform(), kMaxShells);
    if (shellCase == nullptr) {
        co_return;  // all ten cases are still in the air or on the ground
    }
    // Done before the push, so the case does not strike the player as it starts to move.
    keepClearOfPlayer(*shellCase);
    if (auto* body = shellCase->getComponent<engine::Rigidbody>()) {
        body->addRelativeForce(kShellForce);
        body->addRelativeTorque(kShellTorque);
    }
}

void RifleCore::keepClearOfPlayer(const engine::GameObject& shellCase) {
    engine::Physics* physics = engine::Physics::current();
    const engine::GameObject* body = playerscript ? &playerscript->gameObject() : player.get();
    if (physics == nullptr || body == nullptr) {
        return;
    }
    const int caseLayer = shellCase.layer();
    const int bodyLayer = body->layer();
    // The setting below applies to the whole pair of layers, not to one case, so after the first
    // success later cases leave here.
    if (!physics->layersCollide(caseLayer, bodyLayer)) {
        return;
    }
    // Only layers of their own can be kept apart: the default layer is the ground the cases land on.
    if (caseLayer == bodyLayer || caseLayer == 0 || bodyLayer == 0) {
        // This runs for each ejected case; the flag limits the warning to one per rifle.
        if (!layerWarned_) {
            engine::Log::warning("cartridge cases (layer {}) and the player (layer {}) need layers of their own, "
                                 "or the cases push the player about",
                                 caseLayer, bodyLayer);
            layerWarned_ = true;
        }
        return;
    }
    physics->setLayerCollision(caseLayer, bodyLayer, false);
}

// --- model visibility ---

void RifleCore::CamSwitching(bool Is_CamState) {
    // The delay is constant and time does not run backwards, so entries join the ring in order of
    // their due time. runDueSwitches relies on that.
    const double due = world().time().time + kCamSwitchDelay;
    if (switchCount_ > 0) {
        // The newest entry, wrapped around the end of the array: head 62 with 3 entries gives 64 %
        // 64, slot 0.
        PendingSwitch& last = switches_[(switchHead_ + switchCount_ - 1) % kMaxPendingSwitches];
        // Exact comparison is enough, because the same clock reading plus the same delay gives the
        // same number. It also keeps the ring from filling while time stands still.
        if (last.due == due) {
            last.state = Is_CamState;  // due together: the later one decides
            return;
        }
    }
    // With one entry per frame and a delay of 0.05 s, 64 slots suffice up to about 1280 frames per
    // second.
    if (switchCount_ == kMaxPendingSwitches) {
        // Only at frame rates far beyond any display: the oldest comes a little early.
        applyCamSwitch(switches_[switchHead_].state);
        switchHead_ = (switchHead_ + 1) % kMaxPendingSwitches;
        --switchCount_;
    }
    switches_[(switchHead_ + switchCount_) % kMaxPendingSwitches] = PendingSwitch{due, Is_CamState};
    ++switchCount_;
}

void RifleCore::runDueSwitches() {
    const double now = world().time().time;
    // After a long frame several entries may be due; they are applied oldest first, so the latest
    // due state stands. The tiny allowance absorbs rounding in the added delay.
    while (switchCount_ > 0 && now + 1e-9 >= switches_[switchHead_].due) {
        applyCamSwitch(switches_[switchHead_].state);
        switchHead_ = (switchHead_ + 1) % kMaxPendingSwitches;
        --switchCount_;
    }
}

void RifleCore::dropPendingSwitches() { switchCount_ = 0; }

// --- registration ---

void RifleCore::registerType() {
    // The strings are the names used for lookup at run time, and sendShot's delayed "OnShoot" is
    // such a name, so a renamed method needs its string and callers changed together.
    engine::Registry::instance()
        .define<RifleCore>("RifleCore")
        .field("normalposition", &RifleCore::normalposition)
        .field("aimposition", &RifleCore::aimposition)
        .field("aimFOV", &RifleCore::aimFOV)
        .field("normalFOV", &RifleCore::normalFOV)
        .field("weaponnormalFOV", &RifleCore::weaponnormalFOV)
        .field("weaponaimFOV", &RifleCore::weaponaimFOV)
        .field("speed", &RifleCore::speed)
        .field("player", &RifleCore::player)
        .field("weaponRoot", &RifleCore::weaponRoot)
        .field("twohanded", &RifleCore::twohanded)
        .field("myAudioSource", &RifleCore::myAudioSource)
        .field("fireAudioSource", &RifleCore::fireAudioSource)
        .field("emptySound", &RifleCore::emptySound)
        .field("fireSound", &RifleCore::fireSound)
        .field("reloadSound", &RifleCore::reloadSound)
        .field("ammoToReload", &RifleCore::ammoToReload)
        .field("projectilecount", &RifleCore::projectilecount)
        .field("fireAnimSpeed", &RifleCore::fireAnimSpeed)
        .field("shell", &RifleCore::shell)
        .field("shellPos", &RifleCore::shellPos)
        .field("shellejectdelay", &RifleCore::shellejectdelay)
        .field("ammo", &RifleCore::ammo)
        .field("currentammo", &RifleCore::currentammo)
        .field("muzzle", &RifleCore::muzzle)
        .field("clipShell", &RifleCore::clipShell)
        .field("retractPos", &RifleCore::retractPos)
        .field("weaponcamera", &RifleCore::weaponcamera)
        .field("nextField", &RifleCore::nextField)
        .field("weaponnextfield", &RifleCore::weaponnextfield)
        .field("canaim", &RifleCore::canaim)
        .field("retract", &RifleCore::retract)
        .field("canfire", &RifleCore::canfire)
        .field("canreload", &RifleCore::canreload)
        .field("isreloading", &RifleCore::isreloading)
        .field("rayfirer", &RifleCore::rayfirer)
        .field("audioTime", &RifleCore::audioTime)
        .field("DelayForShoot", &RifleCore::DelayForShoot)
        .field("Hands", &RifleCore::Hands)
        .field("GunMesh", &RifleCore::GunMesh)
        .field("Bulletshells", &RifleCore::Bulletshells)
        .field("Cam", &RifleCore::Cam)
        .field("Ignorenow", &RifleCore::Ignorenow)
        .field("playerscript", &RifleCore::playerscript)
        .op("onstart", &RifleCore::onstart)
        .op("UpdateAmmoCount", &RifleCore::UpdateAmmoCount)
        .op("reload", &RifleCore::reload)
        .op("fire", &RifleCore::fire)
        .op("OnShoot", &RifleCore::OnShoot)
        .op("doRetract", &RifleCore::doRetract)
        .op("doNormal", &RifleCore::doNormal)
        .op("CamSwitching", &RifleCore::CamSwitching);
}

}  // namespace game
