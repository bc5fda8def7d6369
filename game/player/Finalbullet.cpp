/*
 * Flies the final shot from launch to strike, then hands the game back or ends the level.
 * onEnable() turns off the player's cameras, and after a delay each physics step moves, probes and
 * steers the bullet until strike() or the overdue check ends the flight. Setting
 * `Lookcharacternow` is what ends it: steering stops, later hits are ignored and the camera turns
 * to the victim. CheckLevelFinish() then leads either to the level-complete screen or to
 * ResetControls(), which brings back the player's cameras and controls. The static target fields
 * must be filled before the component is enabled, as the launch reads them.
 */
#include "game/player/Finalbullet.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Upgradepage.h"
#include "game/player/Poolmanager.h"
#include "game/player/playercontroller.h"

namespace game {

engine::Ref<engine::GameObject> Finalbullet::Hitobj;
// Fallback aim when `Hitobj` is empty, and the end point of the distance that sets the bullet's
// top speed.
engine::Vec3 Finalbullet::Finalcharacterpos{0.0f, 0.0f, 0.0f};
engine::Vec3 Finalbullet::Finalcampos{0.0f, 0.0f, 0.0f};
engine::Vec3 Finalbullet::Finalcamrot{0.0f, 0.0f, 0.0f};
bool Finalbullet::IsFinalBullet = false;

namespace {

constexpr int kBulletIgnoredLayer = 9;  // far scenery the player's rays never meet

void enableCamera(const engine::Ref<engine::Camera>& camera, bool enabled) {
    if (engine::Camera* c = camera.get()) {
        c->setEnabled(enabled);
    }
}

void playClip(const engine::Ref<engine::AudioSource>& source, const std::vector<std::string>& clips, size_t index) {
    // A missing source or a clip index past the list is skipped, so a shorter `Clips` list costs
    // only the sound.
    if (engine::AudioSource* s = source.get(); s != nullptr && index < clips.size()) {
        s->playOneShot(clips[index]);
    }
}

// Where the bullet is bound: the shot enemy, else where the last kill stood.
engine::Vec3 targetPoint() {
    if (const engine::GameObject* target = Finalbullet::Hitobj.get()) {
        return target->transform().position();
    }
    return Finalbullet::Finalcharacterpos;
}

// A scripted soldier killed last is left standing for the bullet: it falls now, pushed along the bullet's way.
bool dropSoldier(engine::GameObject& struck, const engine::Vec3& push) {
    auto* soldier = struck.getComponentInParent<AIplayercontrol>();
    // Only a soldier already marked dead may fall here; false tells strike() to try the bullet's
    // intended target instead.
    if (soldier == nullptr || !soldier->IsDead) {
        return false;
    }
    soldier->Deadactionnow();
    for (const auto& ref : soldier->Allragdollobjects) {
        if (engine::Rigidbody* body = ref.get()) {
            body->addForce(push, engine::ForceMode::Impulse);
        }
    }
    return true;
}

}  // namespace

// --- the launch ---

void Finalbullet::onEnable() {
    enableCamera(Maincamera, false);
    enableCamera(Weaponcamera, false);
    IsFinalBullet = true;
    // All models are hidden before showRifle() shows the one in use; the other way round it would
    // be hidden again.
    for (const auto& weapon : Allweapons) {
        if (weapon) {
            weapon->setActive(false);
        }
    }
    showRifle(true);
    if (engine::GameObject* model = arms()) {
        // Scaling to zero hides the arms without deactivating their object; ResetControls() sets
        // the scale back to 1.
        model->transform().setLocalScale(engine::Vec3(0.0f));
    }
    if (engine::Camera* follow = Followcamera.get()) {
        follow->fieldOfView = kStartFieldOfView;
    }
    if (engine::Rigidbody* body = Bulletobj.get()) {
        // A kinematic body is not moved by velocity, and strike() leaves it kinematic, so it is
        // released before the flight.
        body->setIsKinematic(false);
    }
    // The name must match the operation registered in registerType(); until it runs, fixedUpdate()
    // returns at once.
    invoke("Enablemovenow", kLaunchDelay);
    const playercontroller* player = playercontroller::Obj.get();
    const engine::Vec3 from = player != nullptr ? player->transform().position() : transform().position();
    distance = glm::length(Finalcharacterpos - from);
    flightTime_ = 0.0f;
    closest_ = glm::length(targetPoint() - transform().position());
    playClip(Source, Clips, 0);
}

void Finalbullet::Enablemovenow() { Movenow = true; }

void Finalbullet::Enabletimescalenow() { engine::Time::setScale(1.0f); }

void Finalbullet::Enablefinalbullet() {}

// The target is shared by all instances, so it is cleared here and a later bullet does not inherit
// this one's victim.
void Finalbullet::onDisable() { Hitobj = nullptr; }

// --- the flight ---

void Finalbullet::fixedUpdate() {
    if (!Movenow || Lookcharacternow) {
        return;
    }
    fly();
    // fly() may have struck something; steering or timing the flight after that would work on a
    // bullet already stopped.
    if (Lookcharacternow) {
        return;
    }
    steer();
    strikeOverdue();
}

void Finalbullet::fly() {
    const float step = engine::Time::fixedDelta();
    const engine::Vec3 forward = transform().forward();
    if (engine::Rigidbody* body = Bulletobj.get()) {
        body->setVelocity(forward * speed);
    }
    // The probe reaches as far as the bullet goes this step, so it cannot pass through a thin target.
    const float reach = std::max(kProbeLength, speed * step);
    // A target under a unit away still lets the bullet start.
    const float fastest = std::max(kSpeedStep, 0.5f * distance);
    // Speed grows after the velocity was set, so the gain takes effect on the next step. With
    // distance 60 the cap is 30, unless kSpeedStep is larger; taking the greater of the two also
    // keeps the clamp's bounds in order.
    speed = std::clamp(speed + kSpeedStep, kSpeedStep, fastest);
    if (engine::Camera* follow = Followcamera.get()) {
        follow->fieldOfView = std::clamp(follow->fieldOfView + kFieldOfViewStep, kStartFieldOfView, kWidestFieldOfView);
    }
    if (Bullettransform) {
        engine::Transform& model = Bullettransform->transform();
        // Multiplying on the right spins the model about its own forward axis, whichever way it
        // points.
        model.setLocalRotation(model.localRotation() * engine::math::angleAxis(kSpinDegrees, engine::math::kForward));
    }
    engine::Physics* physics = engine::Physics::current();
    engine::RaycastHit probe;
    const engine::LayerMask mask = engine::kDefaultRaycastMask & ~(1u << kBulletIgnoredLayer);
    if (physics == nullptr || !physics->raycast(transform().position(), forward, reach, mask, probe)) {
        return;
    }
    if (probe.collider == nullptr || probe.collider->gameObject().getComponentInParent<playercontroller>() != nullptr) {
        return;  // the player's own body
    }
    hit = probe.point;
    strike(probe.collider->gameObject(), probe.point);
}

void Finalbullet::steer() {
    if (!Hitobj) {
        return;
    }
    const engine::Vec3 to = Hitobj->transform().position() - transform().position();
    // Normalising a zero vector would give an invalid direction, so a bullet on top of its target
    // keeps its heading.
    if (glm::length(to) < 1e-4f) {
        return;
    }
    currentdir = glm::normalize(to);
    // A delta of 0.02 s turns the bullet 4 percent of the way per step, so it curves towards the
    // target rather than snapping to it.
    const float t = std::clamp(2.0f * engine::Time::delta(), 0.0f, 1.0f);
    transform().setRotation(engine::math::nlerp(transform().rotation(), engine::math::lookRotation(currentdir), t));
}

void Finalbullet::strikeOverdue() {
    flightTime_ += engine::Time::fixedDelta();
    const engine::Vec3 target = targetPoint();
    const float now = glm::length(target - transform().position());
    closest_ = std::min(closest_, now);
    // Once the gap grows kOvershoot beyond the smallest one seen, the bullet is moving away: if it
    // came within 3 units, it is overdue past 3 + kOvershoot. The time limit catches a bullet that
    // circles without ever doing so.
    const bool passed = now > closest_ + kOvershoot;
    if (!passed && flightTime_ < kLongestFlight) {
        return;
    }
    engine::Log::warning("the final bullet missed its target; it strikes where the target is");
    if (engine::GameObject* struck = Hitobj.get()) {
        strike(*struck, target);
        return;
    }
    // With no object to strike, the end state is set by hand. CheckLevelFinish() still has to run,
    // or the player's cameras and controls would stay off.
    hit = target;
    Lookcharacternow = true;
    if (engine::Rigidbody* body = Bulletobj.get()) {
        body->setIsKinematic(true);
    }
    CheckLevelFinish();
}

void Finalbullet::lateUpdate() {
    engine::Camera* follow = Followcamera.get();
    if (follow == nullptr) {
        return;
    }
    // `Characterobj` can be empty after a miss without a target, and the camera then stays on the
    // bullet.
    const engine::GameObject* subject = Lookcharacternow ? Characterobj.get() : nullptr;
    const engine::Vec3 at = subject != nullptr ? subject->transform().position()
                            : Bulletobj  ? Bulletobj->transform().position()
                                         : transform().position();
    engine::Transform& eye = follow->transform();
    const engine::Vec3 look = at - eye.position();
    if (glm::length(look) > 1e-4f) {
        eye.setRotation(engine::math::lookRotation(glm::normalize(look)));
    }
}

// --- the strike ---

void Finalbullet::onTriggerEnter(engine::Collider& other) {
    if (Lookcharacternow || other.gameObject().getComponent<AIHitBox>() == nullptr) {
        return;
    }
    // No probe hit yet: the effect shows where the bullet is.
    const engine::Vec3 point = hit == engine::Vec3(0.0f) ? transform().position() : hit;
    strike(other.gameObject(), point);
}

void Finalbullet::strike(engine::GameObject& struck, const engine::Vec3& point) {
    // The probe, a trigger and the overdue check can all arrive here; the first one wins, so the
    // victim is pushed and the level checked once.
    if (Lookcharacternow) {
        return;
    }
    const engine::Vec3 push = transform().forward() * kPushForce;
    if (auto* part = struck.getComponent<AIHitBox>()) {
        part->AddForceVector(push);
        if (auto* health = struck.getComponentInParent<AIHealth>()) {
            health->DeathCheck();
        }
    } else if (!dropSoldier(struck, push) && Hitobj) {
        // The bullet met the ground or cover at the soldier's feet: the kill is the bullet's all the same.
        dropSoldier(*Hitobj, push);
    }
    if (engine::Rigidbody* body = Bulletobj.get()) {
        body->setIsKinematic(true);
    }
    Lookcharacternow = true;
    Characterobj = &struck;
    if (Bullettransform) {
        Bullettransform->setActive(false);
    }
    if (Poolmanager* pool = Poolmanager::Obj.get()) {
        const int32_t index = pool->GetEffectIndex(Poolmanager::EffectType::hiteffect);
        // When the pool gives no object, the impact sound is left out along with the effect, while
        // the level check below still runs.
        if (engine::GameObject* effect = pool->GetPoolobject(index)) {
            effect->transform().setPosition(point);
            playClip(Source, Clips, 1);
        }
    }
    CheckLevelFinish();
}

// --- what follows the strike ---

void Finalbullet::CheckLevelFinish() {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud == nullptr) {
        return;
    }
    engine::Log::info("---- FinalBullet CheckLevelFinish");
    // Reached at the end of a strike, so the goals are judged after the victim has been dealt
    // with.
    if (GameManager::levelGoalsMet()) {
        engine::Log::info("---- All Enemies killed call show level complete");
        hud->Stopshootnow();
        hud->invoke("ShowLevelComplete", kLevelCompleteDelay);
        return;
    }
    engine::Log::info("---- check for more enemies");
    invoke("ResetControls", kControlsDelay);
}

void Finalbullet::ResetControls() {
    if (UIcontrol* hud = UIcontrol::Obj.get()) {
        if (hud->G_TargetHelp) {
            hud->G_TargetHelp->setActive(true);
        }
        using Goal = LevelTargetController::LevelTarget;
        const Goal goal = LevelTargetController::levelTargetType();
        // Only an unfinished bomb or hostage goal changes the text; for other goals the banner
        // shows what it held before.
        if (hud->T_TargetHelpTxt && goal == Goal::DefuseBomb && !LevelTargetController::bombDefused()) {
            hud->T_TargetHelpTxt->text = "SEARCH AND REACH THE BOMB TO DIFFUSE";
        } else if (hud->T_TargetHelpTxt && goal == Goal::SaveCivilion && !LevelTargetController::civilianSaved()) {
            hud->T_TargetHelpTxt->text = "REACH THE HOSTAGE TO SAVE";
        }
    }
    if (GameManager* manager = GameManager::_Instance.get()) {
        manager->invoke("HideTargetHelpObj", kBannerTime);
    }
    showRifle(false);
    if (engine::GameObject* model = arms()) {
        model->transform().setLocalScale(engine::Vec3(1.0f));
    }
    enableCamera(Maincamera, true);
    enableCamera(Weaponcamera, true);
    if (playercontroller* player = playercontroller::Obj.get()) {
        player->EnablePlayerControls();
    }
}

void Finalbullet::showRifle(bool shown) {
    const int32_t index = Upgradepage::Gunindexvalue;
    if (index < 0 || index >= static_cast<int32_t>(Allweapons.size())) {
        // Warns only when showing, so the later hiding call does not report the same bad index
        // again.
        if (shown) {
            engine::Log::warning("no rifle model for gun {} in the final bullet", index);
        }
        return;
    }
    if (const auto& weapon = Allweapons[static_cast<size_t>(index)]) {
        weapon->setActive(shown);
    }
}

engine::GameObject* Finalbullet::arms() const {
    // The first animator's object is taken as the arms; an empty list or slot gives null, which
    // both callers check.
    if (Allanimators.empty() || !Allanimators.front()) {
        return nullptr;
    }
    return &Allanimators.front()->gameObject();
}

void Finalbullet::registerType() {
    engine::Registry::instance()
        .define<Finalbullet>("Finalbullet")
        .field("Bulletobj", &Finalbullet::Bulletobj)
        .field("Maincamera", &Finalbullet::Maincamera)
        .field("Weaponcamera", &Finalbullet::Weaponcamera)
        .field("Followcamera", &Finalbullet::Followcamera)
        .field("Bullettransform", &Finalbullet::Bullettransform)
        .field("Allanimators", &Finalbullet::Allanimators)
        .field("Allweapons", &Finalbullet::Allweapons)
        .field("Lookcharacternow", &Finalbullet::Lookcharacternow)
        .field("Movenow", &Finalbullet::Movenow)
        .field("speed", &Finalbullet::speed)
        .field("distance", &Finalbullet::distance)
        .field("Clips", &Finalbullet::Clips)
        .field("Source", &Finalbullet::Source)
        .field("hit", &Finalbullet::hit)
        .field("Characterobj", &Finalbullet::Characterobj)
        .field("currentdir", &Finalbullet::currentdir)
        .op("Enablemovenow", &Finalbullet::Enablemovenow)
        .op("CheckLevelFinish", &Finalbullet::CheckLevelFinish)
        .op("ResetControls", &Finalbullet::ResetControls)
        .op("Enabletimescalenow", &Finalbullet::Enabletimescalenow)
        .op("Enablefinalbullet", &Finalbullet::Enablefinalbullet)
        .staticField("Hitobj", &Hitobj)
        .staticField("Finalcharacterpos", &Finalcharacterpos)
        .staticField("Finalcampos", &Finalcampos)
        .staticField("Finalcamrot", &Finalcamrot)
        .staticField("IsFinalBullet", &IsFinalBullet);
}

}  // namespace game
