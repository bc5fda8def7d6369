/*
 * Runs the player's soldier as a fixed-step loop plus a late pass. Each physics step derives
 * forward and right from the camera's heading, turns stick input into a world direction with them,
 * and moves the character controller; the late pass then eases the eye height and places the map
 * objects. Damage arrives through DamagePlayer, which branches into a solo or a team death and
 * refreshes the HUD. The rifle choice lives in two statics read in awake() and rewritten by
 * ChangeGun(), while HidePlayerControls() and EnablePlayerControls() bracket scripted views. HUD
 * pages are opened by name, so those strings must match registered operations.
 */
#include "game/player/playercontroller.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/common/ByName.h"
#include "game/enemies/Teammodehandler.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/player/CameraControllesAssaults.h"
#include "game/player/GenericShooter_Assault.h"
#include "game/player/Virtualjoystick.h"
#include "game/player/genericShooter.h"
#include "game/player/raycastfire.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

// Points at the player whose awake() ran last.
engine::Ref<playercontroller> playercontroller::Obj;
// Type 1 with index 0 gives the first assault rifle when no other choice has been stored. Being
// static, the pair outlives the player object, so the choice carries over from scene to scene.
int32_t playercontroller::SelectedGunType = 1;
int32_t playercontroller::Gunindexvalue = 0;

namespace {

constexpr const char* kSnowScene = "SnowScene_Final";
constexpr float kMinFootstepSpeed = 0.25f;
constexpr float kMinWalkSpeed = 0.5f;
constexpr float kAutoWalkTop = 8.0f;
constexpr float kAutoWalkRate = 4.5f;
constexpr float kMapCameraHeight = 100.0f;
constexpr float kMapIconHeight = 25.0f;

// Draws a random clip, or null for an empty list, so callers must test the result. The pointer
// refers into the list itself and holds only while that list is not changed. The index must stay
// below size(), so this relies on range() leaving out its upper bound.
const std::string* pick(const std::vector<std::string>& clips) {
    if (clips.empty()) {
        return nullptr;
    }
    return &clips[static_cast<size_t>(engine::Random::range(0, static_cast<int32_t>(clips.size())))];
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

// Bounds-checked lookup with a signed index: -1 or an index past the end gives null instead of
// reading outside the list. The gun code uses it because its model and damage lists may differ in
// length.
template <class T>
const T* at(const std::vector<T>& list, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// --- start-up ---

void playercontroller::awake() {
    // A pivot is created only when none is assigned already. It is a separate object, so turning
    // it to the camera's heading leaves the body's own rotation alone.
    if (!reference) {
        reference = &world().createObject(gameObject().name() + " reference");
    }
    controller = gameObject().getComponent<engine::CharacterController>();
    Obj = this;
    selectStartGun();
}

// Puts the stored rifle in hand at start-up. Every model of both types is switched off first, so
// whatever the scene left active, at most one rifle remains visible.
void playercontroller::selectStartGun() {
    for (auto* list : {&AssaultGuns, &SniperGuns}) {
        for (const auto& model : *list) {
            setActive(model, false);
        }
    }
    const bool assault = SelectedGunType == kAssault;
    // The type not in hand gets -1, which makes nextUnlockedGun() begin its search at index 0 the
    // first time ChangeGun() switches to that type.
    AssaultGunIndex = assault ? Gunindexvalue : -1;
    SniperGunIndex = assault ? -1 : Gunindexvalue;
    const auto& models = assault ? AssaultGuns : SniperGuns;
    const auto& damage = assault ? AssaultGunDamagevalues : SniperGunDamagevalues;
    // The menus store only indices of existing rifles; a stale one leaves the hands empty rather than crashing.
    if (const auto* model = at(models, Gunindexvalue); model != nullptr && *model) {
        (*model)->setActive(true);
    } else {
        engine::Log::error("no rifle model {} of type {}", Gunindexvalue, SelectedGunType);
    }
    // Damage is looked up apart from the model, so a list that is too short yields 0 damage rather
    // than a bad read.
    const int32_t* value = at(damage, Gunindexvalue);
    Assignweapondamagevalue = value != nullptr ? *value : 0;
}

void playercontroller::start() {
    // The scene being loaded has its name only once it is built, so the snow waits for the first frame.
    const engine::SceneManager* scenes = engine::SceneManager::current();
    setActive(SnowEffect, scenes != nullptr && scenes->activeSceneName() == kSnowScene);
    _UIcontrolref = UIcontrol::Obj;
    // Both map objects leave the player's hierarchy, so the body's turning no longer carries them;
    // lateUpdate() gives them their world pose each frame.
    for (auto* marker : {&MapCamera, &Mapset}) {
        if (*marker) {
            (*marker)->transform().setParent(nullptr, true);
        }
    }
    // Health grows by 10 per level up to the cap: level 3 gives 80, level 7 gives 120, and level 8
    // would give 130 but is held at 120. The same number becomes PlayerTotalHealth, so the health
    // bar starts full.
    const int32_t health = std::min(10 * LevelselectionPage::CurrentLevel + 50, kMaxHealth);
    hitpoints = static_cast<float>(health);
    PlayerTotalHealth = hitpoints;
    if (Playercamanim) {
        Playercamanim->setTrigger("Normalmode");
        // Must be read before the first followCrouch(), which measures the crouch from this height
        // and would otherwise pull the eye towards 0.
        standingEye_ = Playercamanim->transform().localPosition().y;
    }
    _Joystickinput = Virtualjoystick::Obj;
    // Called by name, so the string has to match the operation in registerType(). Initialpos is
    // therefore the position half a second after the start.
    invoke("Storepos", 0.5f);
}

void playercontroller::onDestroy() {
    // The pivot was made for this player and goes with it.
    if (engine::GameObject* pivot = reference.get(); pivot != nullptr && !pivot->destroyPending()) {
        world().destroy(*pivot);
    }
}

void playercontroller::Storepos() { Initialpos = transform().position(); }

// --- movement, every physics step ---

engine::Animator* playercontroller::bodyAnimator() const {
    return weaponRoot ? weaponRoot->getComponent<engine::Animator>() : nullptr;
}

// Sets forward and right for this step from the camera's yaw alone. Pitch is dropped, so looking
// up or down neither slows the walk nor lifts it off the ground plane. Without a pivot the same
// vector is computed directly.
void playercontroller::turnReference() {
    const float heading = mycamera ? mycamera->transform().eulerAngles().y : 0.0f;
    if (engine::GameObject* pivot = reference.get()) {
        pivot->transform().setEulerAngles({0.0f, heading, 0.0f});
        forward = pivot->transform().forward();
    } else {
        forward = engine::math::fromEuler(0.0f, heading, 0.0f) * engine::math::kForward;
    }
    // A quarter turn of forward in the ground plane: forward (0, 0, 1) gives right (1, 0, 0), and
    // forward (1, 0, 0) gives right (0, 0, -1).
    right = engine::Vec3(forward.z, 0.0f, -forward.x);
}

void playercontroller::readJoystick() {
    if (const Virtualjoystick* stick = _Joystickinput.get()) {
        hor = stick->Horizontal();
        ver = stick->Vertical();
    } else if (const engine::Input* input = engine::Input::current()) {
        // A scene without the joystick still walks by the keyboard's axes.
        hor = input->getAxis("Horizontal");
        ver = input->getAxis("Vertical");
    } else {
        hor = ver = 0.0f;
    }
    // Needs the forward and right that turnReference() has just set. With the camera turned to
    // face +x, ver = 1 and hor = 0 give (1, 0, 0), a walk along the view.
    targetDirection = right * hor + forward * ver;
}

// The order matters: heading first, then input expressed in that heading, then the move that
// consumes it. If the first two were swapped, the walk would follow the camera's direction of the
// previous step.
void playercontroller::fixedUpdate() {
    turnReference();
    readJoystick();
    const float dt = engine::Time::fixedDelta();
    if (isenabled) {
        move(dt);
    }
    if (mb_AutoMove) {
        autoWalk(dt);
        // Returning here keeps the controller that autoWalk() has just enabled from being switched
        // off again below when isenabled is false.
        return;
    }
    // The body collides while steps move it; with movement switched off in configuration it stands aside.
    if (!isenabled && controller) {
        controller->setEnabled(false);
    }
}

// One step of normal movement. Vertical speed is kept in moveDirection.y between steps, while x
// and z are overwritten from the input, so the player can also steer in the air. Without a
// controller the body counts as airborne and nothing is moved.
void playercontroller::move(float dt) {
    engine::CharacterController* body = controller.get();
    if (body != nullptr) {
        body->setEnabled(true);
    }
    engine::Animator* animator = bodyAnimator();
    const engine::Vec3 velocity = body != nullptr ? body->velocity() : engine::Vec3(0.0f);
    // Only horizontal speed counts, so falling or jumping does not quicken the footsteps or the
    // run animation.
    const float v = engine::math::length(engine::Vec3(velocity.x, 0.0f, velocity.z));
    const bool grounded = body != nullptr && body->isGrounded();
    if (animator != nullptr) {
        animator->setBool("grounded", grounded);
    }
    // One footstep per 3 units travelled: at 6 units per second the gap is 0.5 s, at 3 it is 1 s.
    // Standing still would divide by zero, hence the 0, and the minimum speed tested below keeps a
    // standing player silent.
    stepinterval = v > 0.0f ? 3.0f / v : 0.0f;

    // Any one of shooting, aiming or crouching holds the walk at 6 instead of the default run
    // speed of 8. The animator is sent towards 0 at the same time, so the body's run pose fades
    // although the player may still be moving.
    if (raycastfire::IsShooting || UIcontrol::Enablezoom || UIcontrol::CheckCrouch) {
        if (animator != nullptr) {
            animator->setFloat("speed", 0.0f, dampTime, 1.0f);
        }
        speed = kSlowSpeed;
    } else {
        if (animator != nullptr) {
            animator->setFloat("speed", v, dampTime, 0.2f);
        }
        speed = runspeed;
    }

    const float now = engine::Time::now();
    if (grounded) {
        jumpOrLand(animator, now);
        // A new step waits for both the interval and the end of the previous clip, so a long clip
        // is not cut off by the next one.
        if (v >= kMinFootstepSpeed && now > nextstep && !(myAudioSource && myAudioSource->isPlaying())) {
            nextstep = now + stepinterval;
            footstep();
        }
    } else {
        moveDirection.y -= gravity * dt;
        // Pushed forward on every airborne step, so the jump delay effectively counts from the
        // landing: with the default 1.5 s, a jump button held throughout fires again about 1.5 s
        // after touching down.
        nextjump = now + jumpinterval;
    }
    moveDirection.x = targetDirection.x * speed;
    moveDirection.z = targetDirection.z * speed;
    if (body != nullptr && body->enabled()) {
        // moveDirection is in units per second, so it is scaled by the step here: 8 units per
        // second over a 0.02 s step moves the body 0.16 units.
        body->move(moveDirection * dt);
    }
}

// Called only while grounded. A permitted jump sets the upward speed and leaves early; otherwise
// the body is on the ground and the "jump" parameter is cleared.
void playercontroller::jumpOrLand(engine::Animator* animator, float now) {
    const engine::Input* input = engine::Input::current();
    const bool wantsJump = (input != nullptr && input->getButton("Jump")) || UIcontrol::CheckJump;
    if (wantsJump && now > nextjump) {
        moveDirection.y = jumpHeight;
        nextjump = now + jumpinterval;
        if (animator != nullptr) {
            animator->setBool("jump", true);
        }
        return;
    }
    // The animator's own "jump" flag serves as the memory of being in a jump. It is read before it
    // is cleared below, so the landing sound starts once per jump; walking off a ledge never sets
    // it and lands silently.
    const engine::AnimatorParameter* jumping = animator != nullptr ? animator->parameter("jump") : nullptr;
    if (jumping != nullptr && jumping->boolValue) {
        // Just landed.
        if (Hurtsoundsource && !Jumpsounds.empty()) {
            Hurtsoundsource->clip = Jumpsounds.front();
            Hurtsoundsource->play();
        }
    }
    if (animator != nullptr) {
        animator->setBool("jump", false);
    }
}

void playercontroller::footstep() {
    const std::string* clip = pick(footSounds);
    if (!myAudioSource || clip == nullptr) {
        return;
    }
    myAudioSource->clip = *clip;
    // A small random pitch, 0.98 to 1.08 for a value between 0 and 1, keeps repeated clips from
    // sounding identical.
    myAudioSource->pitch = 0.98f + 0.1f * engine::Random::value();
    myAudioSource->play();
}

// Scripted walking: this drives only the animator's speed and the footsteps and does not change
// the position. The pace comes from _walkspeed instead of the controller's velocity.
void playercontroller::autoWalk(float dt) {
    if (controller) {
        controller->setEnabled(true);
    }
    // The default 6 climbs at 4.5 per second and reaches 8 after about 0.44 s. The test comes
    // before the addition, so the last step may end slightly above 8.
    if (_walkspeed < kAutoWalkTop) {
        _walkspeed += kAutoWalkRate * dt;
    }
    if (engine::Animator* animator = bodyAnimator()) {
        animator->setFloat("speed", _walkspeed, dampTime, 0.4f);
    }
    const float now = engine::Time::now();
    if (_walkspeed >= kMinWalkSpeed && now > nextstep && !(myAudioSource && myAudioSource->isPlaying())) {
        // The division is guarded by the minimum speed in the condition above. At a pace of 8 the
        // steps come 0.375 s apart.
        stepinterval = 3.0f / _walkspeed;
        nextstep = now + stepinterval;
        footstep();
    }
}

// --- the mini-map, after the frame's updates ---

void playercontroller::followCrouch(float dt) {
    // The camera rig's "Crouchmode" and "Normalmode" triggers name the pose; the eye itself moves here.
    if (!Playercamanim) {
        return;
    }
    engine::Transform& rig = Playercamanim->transform();
    engine::Vec3 at = rig.localPosition();
    const float target = standingEye_ - (UIcontrol::CheckCrouch ? kCrouchDrop : 0.0f);
    // The eye glides at a constant rate rather than jumping: the 0.6 unit drop at 2.5 units per
    // second takes 0.24 s. Releasing the crouch midway simply reverses it from the current height.
    at.y = engine::math::moveTowards(at.y, target, kCrouchViewRate * dt);
    rig.setLocalPosition(at);
}

// Works after the frame's updates, so the map objects take the position the player has reached by
// then.
void playercontroller::lateUpdate() {
    followCrouch(engine::Time::delta());
    const float heading = mycamera ? mycamera->transform().eulerAngles().y : 0.0f;
    // The 90 degree pitch looks straight down, and the yaw keeps the camera's heading at the top
    // of the map. Heights are fixed in the world, with the icon at 25 lying under the camera at
    // 100 wherever the player climbs.
    const engine::Quat facing = engine::math::fromEuler(90.0f, heading, 0.0f);
    const engine::Vec3 at = transform().position();
    if (MapCamera) {
        MapCamera->transform().setPositionAndRotation({at.x, kMapCameraHeight, at.z}, facing);
    }
    if (Mapset) {
        Mapset->transform().setPositionAndRotation({at.x, kMapIconHeight, at.z}, facing);
    }
}

// --- damage ---

void playercontroller::DamagePlayer(float damage) {
    if (IsDead || Finalbulletnow) {
        return;
    }
    hitpoints -= damage;
    if (hitpoints <= 0.0f) {
        die();
    }
    showHealth();
    const std::string* clip = pick(Hurtsounds);
    if (clip != nullptr && Hurtsoundsource && !Hurtsoundsource->isPlaying()) {
        Hurtsoundsource->clip = *clip;
        Hurtsoundsource->play();
    }
}

// Sets IsDead before anything else, which blocks further damage. Solo play counts the death and
// opens a page; team play scores it for the other side's tally, resumes the HUD and moves the
// player to a respawn point.
void playercontroller::die() {
    IsDead = true;
    UIcontrol* hud = UIcontrol::Obj.get();
    if (Menupage::IsSolomode) {
        engine::Log::info("Dead now...");
        ++UIcontrol::Nooftimesplayeredead;
        if (hud == nullptr) {
            return;
        }
        ++hud->Resumecount;
        // The comparison is strict: a count of 5 still offers to resume, and 6 ends the level.
        if (hud->Resumecount > kSoloDeathsBeforeFail) {
            byname::call(*hud, "ShowLevelFailMessage", {engine::Value(int32_t{3})});
        } else {
            byname::call(*hud, "ShowResuemPage");
        }
        return;
    }
    ++Teammodehandler::Playerteammemberskilled;
    if (hud != nullptr) {
        hud->ResumePlayer();
        hud->Maincontrolstats(false);
        byname::call(*hud, "Playerrespawn");
    }
    if (Teammodehandler* team = Teammodehandler::Obj.get()) {
        team->CheckTeamstats();
        // Without a respawn point the player gets up where they fell, not at the world's origin.
        if (team->hasRespawnpositions()) {
            transform().setPosition(team->Getrandomspawnpositon(transform().position()));
        }
    }
}

void playercontroller::showHealth() const {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud == nullptr) {
        return;
    }
    if (hud->Healthvalue && PlayerTotalHealth > 0.0f) {
        // The share of the starting health, so 60 left of 80 fills 0.75 of the bar. A killing blow
        // can leave hitpoints below zero, which the clamp turns into an empty bar.
        hud->Healthvalue->fillAmount = engine::math::clamp01(hitpoints / PlayerTotalHealth);
    }
    if (hud->Hiteffect) {
        // Exactly 30 points already selects the second picture, since the test is strictly
        // greater.
        hud->Hiteffect->sprite = hitpoints > kBloodThreshold ? hud->Bloodlevel1 : hud->Bloodlevel2;
        hud->Hiteffect->gameObject().setActive(true);
    }
}

// --- changing rifles ---

int32_t playercontroller::nextUnlockedGun(int32_t type, int32_t from) const {
    const auto& models = type == kAssault ? AssaultGuns : SniperGuns;
    const auto& keys = type == kAssault ? StoreManager::AssaultGunUnlock : StoreManager::SniperGunUnlock;
    // Limited by both the model list and the fixed number of save keys, so neither is indexed past
    // its end.
    const int32_t count = std::min(static_cast<int32_t>(models.size()), StoreManager::kGunsPerType);
    for (int32_t i = std::max(from + 1, 0); i < count; ++i) {
        if (saved::getString(keys[static_cast<size_t>(i)]) == "Unlock") {
            return i;
        }
    }
    return 0;  // past the last rifle: the first one, which every player owns
}

// Swaps the type, then steps to the next unlocked rifle of the new type. Each type keeps its own
// index, so repeated calls walk through both lists: sniper 0, assault 1, sniper 1 and so on, when
// all are unlocked and the start was assault 0.
void playercontroller::ChangeGun() {
    SelectedGunType = SelectedGunType == kAssault ? kSniper : kAssault;
    const int32_t type = SelectedGunType;
    // A reference, so the assignment below updates the member for the chosen type.
    int32_t& index = type == kAssault ? AssaultGunIndex : SniperGunIndex;
    index = nextUnlockedGun(type, index);
    Gunindexvalue = index;
    takeGun(type, index);
}

void playercontroller::takeGun(int32_t type, int32_t index) {
    for (auto* list : {&AssaultGuns, &SniperGuns}) {
        for (const auto& model : *list) {
            setActive(model, false);
        }
    }
    const auto& models = type == kAssault ? AssaultGuns : SniperGuns;
    const auto& damage = type == kAssault ? AssaultGunDamagevalues : SniperGunDamagevalues;
    const int32_t* value = at(damage, index);
    Assignweapondamagevalue = value != nullptr ? *value : 0;
    const auto* model = at(models, index);
    if (model == nullptr || !*model) {
        return;
    }
    engine::Transform& t = (*model)->transform();
    // Clears any offset or tilt left on the model, so the rifle comes up in its rest pose at its
    // parent's origin.
    t.setLocalPosition(engine::Vec3(0.0f));
    t.setLocalRotation(engine::math::identity());
    (*model)->setActive(true);
    refreshAmmoOf(type, **model);
}

void playercontroller::refreshAmmoOf(int32_t type, engine::GameObject& model) {
    // The rifle now in hand is the one pick-ups and the HUD address, also when it was created earlier.
    int32_t rounds = 1;
    if (type == kAssault) {
        if (auto* rifle = model.getComponentInChildren<GenericShooter_Assault>()) {
            GenericShooter_Assault::myScript = rifle;
        }
        if (GenericShooter_Assault* rifle = GenericShooter_Assault::myScript.get()) {
            rifle->UpdateAmmoCount();
            rounds = rifle->currentammo + rifle->ammo;
        }
    } else {
        if (auto* rifle = model.getComponentInChildren<genericShooter>()) {
            genericShooter::myScript = rifle;
        }
        if (genericShooter* rifle = genericShooter::myScript.get()) {
            rifle->UpdateAmmoCount();
            // Clip and reserve count together: an empty clip with 5 rounds in reserve gives 5 and
            // no hint, and only 0 of both shows it.
            rounds = rifle->currentammo + rifle->ammo;
        }
    }
    if (UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && hud->G_OutOfAmmoHelp) {
        hud->G_OutOfAmmoHelp->setActive(rounds < 1);
    }
}

// --- the controls around the final bullet ---

void playercontroller::HidePlayerControls() {
    if (mycamera) {
        if (auto* look = mycamera->getComponent<CameraControllesAssaults>()) {
            look->setEnabled(false);
        }
    }
    CameraControllesAssaults::Ignorenow = true;
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        if (hud->Allcontrols) {
            // Scaling to zero hides the controls while their object stays active, so its
            // components keep running; EnablePlayerControls() brings them back with scale 1.
            hud->Allcontrols->transform().setLocalScale(engine::Vec3(0.0f));
        }
        setActive(hud->Mapset, false);
        // Nothing is aimed while the fly-over or the final bullet has the view.
        if (hud->Crosshair) {
            hud->Crosshair->setEnabled(false);
        }
    }
}

void playercontroller::EnablePlayerControls() {
    setActive(Finalset, false);
    if (mycamera) {
        if (auto* look = mycamera->getComponent<CameraControllesAssaults>()) {
            look->setEnabled(true);
        }
    }
    CameraControllesAssaults::Ignorenow = false;
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        if (hud->Allcontrols) {
            hud->Allcontrols->transform().setLocalScale(engine::Vec3(1.0f));
        }
        setActive(hud->Mapset, true);
        if (hud->Crosshair) {
            hud->Crosshair->setEnabled(!UIcontrol::Enablezoom);  // the scope stands in for it while aiming
        }
    }
}

void playercontroller::Enablefinalbulletnow() {
    // A one-way latch: repeated calls do nothing, and EnablePlayerControls() hides Finalset
    // without clearing the flag. From here on DamagePlayer() ignores hits as well.
    if (Finalbulletnow) {
        return;
    }
    HidePlayerControls();
    Finalbulletnow = true;
    setActive(Finalset, true);
}

// --- Ikweight ---

void Ikweight::start() { Spine = static_cast<int32_t>(engine::HumanBone::Chest); }

// Runs in the animator's inverse-kinematics pass and sets the targets afresh each time, so the
// hands follow the grips as the rifle moves. The layer is ignored.
void Ikweight::onAnimatorIK(int /*layer*/) {
    engine::Animator* animator = Anim.get();
    if (animator == nullptr) {
        return;
    }
    const auto pin = [animator](engine::AvatarIKGoal goal, const engine::Ref<engine::GameObject>& grip) {
        // A weight of 5 is well past full: the hands stay on the grips whatever the animation does.
        animator->setIKPositionWeight(goal, 5.0f);
        animator->setIKRotationWeight(goal, 5.0f);
        if (grip) {
            animator->setIKPosition(goal, grip->transform().position());
            animator->setIKRotation(goal, grip->transform().rotation());
        }
    };
    pin(engine::AvatarIKGoal::LeftHand, Lefthandpos);
    pin(engine::AvatarIKGoal::RightHand, righhandpos);
    // One rotation serves both bones. It is set as their local rotation, not added to the animated
    // one, so a zero offset means no local turn at all.
    const engine::Quat turn = engine::math::fromEuler(offset);
    animator->setBoneLocalRotation(engine::HumanBone::Chest, turn);
    animator->setBoneLocalRotation(engine::HumanBone::Head, turn);
}

// --- registration ---

void playercontroller::registerType() {
    // These strings are the names by which fields and operations are reached at run time, for
    // example by invoke("Storepos"). When a member is renamed in C++, its string has to stay as
    // callers and stored data spell it.
    engine::Registry::instance()
        .define<playercontroller>("playercontroller")
        .field("mycamera", &playercontroller::mycamera)
        .field("reference", &playercontroller::reference)
        .field("jumpHeight", &playercontroller::jumpHeight)
        .field("jumpinterval", &playercontroller::jumpinterval)
        .field("nextjump", &playercontroller::nextjump)
        .field("hitpoints", &playercontroller::hitpoints)
        .field("PlayerTotalHealth", &playercontroller::PlayerTotalHealth)
        .field("stepinterval", &playercontroller::stepinterval)
        .field("nextstep", &playercontroller::nextstep)
        .field("gravity", &playercontroller::gravity)
        .field("speed", &playercontroller::speed)
        .field("runspeed", &playercontroller::runspeed)
        .field("dampTime", &playercontroller::dampTime)
        .field("footSounds", &playercontroller::footSounds)
        .field("Jumpsounds", &playercontroller::Jumpsounds)
        .field("Hurtsounds", &playercontroller::Hurtsounds)
        .field("forward", &playercontroller::forward)
        .field("right", &playercontroller::right)
        .field("moveDirection", &playercontroller::moveDirection)
        .field("weaponRoot", &playercontroller::weaponRoot)
        .field("canrun", &playercontroller::canrun)
        .field("isenabled", &playercontroller::isenabled)
        .field("myAudioSource", &playercontroller::myAudioSource)
        .field("Hurtsoundsource", &playercontroller::Hurtsoundsource)
        .field("mb_AutoMove", &playercontroller::mb_AutoMove)
        .field("_Joystickinput", &playercontroller::_Joystickinput)
        .field("Finalbulletnow", &playercontroller::Finalbulletnow)
        .field("IsDead", &playercontroller::IsDead)
        .field("Lookobj", &playercontroller::Lookobj)
        .field("Playercamanim", &playercontroller::Playercamanim)
        .field("_UIcontrolref", &playercontroller::_UIcontrolref)
        .field("AssaultGuns", &playercontroller::AssaultGuns)
        .field("SniperGuns", &playercontroller::SniperGuns)
        .field("MapCamera", &playercontroller::MapCamera)
        .field("Mapset", &playercontroller::Mapset)
        .field("AssaultGunDamagevalues", &playercontroller::AssaultGunDamagevalues)
        .field("SniperGunDamagevalues", &playercontroller::SniperGunDamagevalues)
        .field("Assignweapondamagevalue", &playercontroller::Assignweapondamagevalue)
        .field("SnowEffect", &playercontroller::SnowEffect)
        .field("Initialpos", &playercontroller::Initialpos)
        .field("targetDirection", &playercontroller::targetDirection)
        .field("controller", &playercontroller::controller)
        .field("hor", &playercontroller::hor)
        .field("ver", &playercontroller::ver)
        .field("_walkspeed", &playercontroller::_walkspeed)
        .field("Finalset", &playercontroller::Finalset)
        .field("AssaultGunIndex", &playercontroller::AssaultGunIndex)
        .field("SniperGunIndex", &playercontroller::SniperGunIndex)
        .op("Storepos", &playercontroller::Storepos)
        .op("DamagePlayer", &playercontroller::DamagePlayer)
        .op("ChangeGun", &playercontroller::ChangeGun)
        .op("HidePlayerControls", &playercontroller::HidePlayerControls)
        .op("EnablePlayerControls", &playercontroller::EnablePlayerControls)
        .op("Enablefinalbulletnow", &playercontroller::Enablefinalbulletnow)
        .staticField("Obj", &Obj)
        .staticField("SelectedGunType", &SelectedGunType)
        .staticField("Gunindexvalue", &Gunindexvalue);
}

void Ikweight::registerType() {
    engine::Registry::instance()
        .define<Ikweight>("Ikweight")
        .field("Anim", &Ikweight::Anim)
        .field("Spine", &Ikweight::Spine)
        .field("righhandpos", &Ikweight::righhandpos)
        .field("Lefthandpos", &Ikweight::Lefthandpos)
        .field("offset", &Ikweight::offset);
}

}  // namespace game
