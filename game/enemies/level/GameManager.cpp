/*
 * Runs the opening fly-over, the completion check and the kill-bonus drop. The fly-over is a
 * chain: ActivateInitCam raises IsInitCamActivated and starts a tween, the tween's end calls
 * EndTweeen, and that schedules ActivateControls, which clears the flag and gives the controls
 * back. Progress toward the goals is not kept here but read from UIcontrol and
 * LevelTargetController. The static helpers look up _Instance or the HUD themselves, so callers
 * need no manager at hand.
 */
#include "game/enemies/level/GameManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/hud/UIcontrol.h"
#include "game/player/InitCamController.h"
#include "game/player/playercontroller.h"

namespace game {

engine::Ref<GameManager> GameManager::_Instance;

namespace {

void showBanner(const std::string& text) {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud == nullptr) {
        return;
    }
    if (hud->G_TargetHelp) {
        hud->G_TargetHelp->setActive(true);
    }
    if (hud->T_TargetHelpTxt) {
        hud->T_TargetHelpTxt->text = text;
    }
}

void hideBanner() {
    if (UIcontrol* hud = UIcontrol::Obj.get(); hud != nullptr && hud->G_TargetHelp) {
        hud->G_TargetHelp->setActive(false);
    }
}

// Empty slots are dropped, so the path can be shorter than the authored list: three entries with
// one empty give two points. Without a goal controller the path is empty.
std::vector<engine::Vec3> flyOverPath() {
    std::vector<engine::Vec3> points;
    if (const LevelTargetController* goal = LevelTargetController::_Instance.get()) {
        for (const auto& point : goal->camPositionsTransAry) {
            if (point) {
                points.push_back(point->transform().position());
            }
        }
    }
    return points;
}

}  // namespace

// Camera and flash start hidden whatever the scene holds, and the flag is cleared because it is a
// registered field that could arrive set.
void GameManager::awake() {
    _Instance = this;
    if (InitCam) {
        InitCam->setActive(false);
    }
    if (FlashAnimObj) {
        FlashAnimObj->setActive(false);
    }
    IsInitCamActivated = false;
}

void GameManager::showTargetHelp(const std::string& text) { showBanner(text); }

bool GameManager::initCamRunning() {
    const GameManager* manager = _Instance.get();
    return manager != nullptr && manager->IsInitCamActivated;
}

bool GameManager::levelGoalsMet() {
    // A goal the level does not have reads as met, so a plain level rests on the kill count alone.
    return UIcontrol::Leveltarget == UIcontrol::Noofenemieskilled && LevelTargetController::bombDefused() &&
           LevelTargetController::civilianSaved();
}

// --- the fly-over ---

void GameManager::ActivateInitCam(engine::Ref<engine::GameObject> TargetObj, float AnimTime) {
    engine::Log::error("ActivateInitCam");
    const std::vector<engine::Vec3> path = flyOverPath();
    auto* tweens = engine::Tweens::current();
    // Everything is checked before any state changes: a refusal here leaves the flag down and the
    // player's controls as they were. The point count is taken after empty slots were dropped.
    if (!InitCam || path.size() < 2 || tweens == nullptr) {
        engine::Log::warning("the fly-over needs its camera and a path of two points or more");
        return;
    }
    IsInitCamActivated = true;
    if (auto* look = InitCam->getComponent<InitCamController>()) {
        look->TargetObj = TargetObj;
    }
    // The camera is put on the first point while still hidden, so it does not appear at its old
    // place first.
    InitCam->transform().setPosition(path.front());
    InitCam->setActive(true);
    if (playercontroller* player = playercontroller::Obj.get()) {
        player->HidePlayerControls();
    }
    // Linear easing keeps the pace even over the whole path. The end is reported by op name to
    // this object, so the string must keep the exact spelling registered below, with its three
    // e's.
    tweens->moveAlongPath(*InitCam, path,
                          engine::TweenParams{}
                              .withTime(AnimTime)
                              .withDelay(0.0f)
                              .withEase("linear")
                              .withOnComplete("EndTweeen", &gameObject()));
    // Any goal type other than the bomb gets the hostage text.
    const bool bomb = LevelTargetController::levelTargetType() == LevelTargetController::LevelTarget::DefuseBomb;
    showBanner(bomb ? "KILL ALL THE ENEMIES AND DIFFUSE THE BOMB" : "KILL ALL THE ENEMIES AND SAVE THE HOSTAGE");
}

void GameManager::EndTweeen() {
    engine::Log::error("------------------------------------ EndTween");
    hideBanner();
    if (FlashAnimObj) {
        FlashAnimObj->setActive(true);
    }
    // The fly-over camera and its flag stay on during the flash; ActivateControls ends both after
    // this delay.
    invoke("ActivateControls", kControlsDelay);
}

// Undoes what ActivateInitCam set up: the flag, the camera and the hidden controls. Each object is
// tested on its own, so a missing one does not stop the rest.
void GameManager::ActivateControls() {
    engine::Log::error("Activate Controls");
    if (FlashAnimObj) {
        FlashAnimObj->setActive(false);
    }
    IsInitCamActivated = false;
    if (InitCam) {
        InitCam->setActive(false);
    }
    if (playercontroller* player = playercontroller::Obj.get()) {
        player->EnablePlayerControls();
    }
}

void GameManager::HideTargetHelpObj() { hideBanner(); }

// --- the end of a level and the kill bonus ---

void GameManager::CheckLevelFinish() {
    UIcontrol* hud = UIcontrol::Obj.get();
    if (hud == nullptr) {
        return;
    }
    engine::Log::error("---- CheckLevelFinish ");
    if (!levelGoalsMet()) {
        return;
    }
    // One completion per level: a second goal met within the wait, or after the final bullet's own request, asks
    // for nothing more.
    if (hud->Islevelended || hud->isInvoking("ShowLevelComplete")) {
        engine::Log::info("the level's completion is already on its way");
        return;
    }
    if (playercontroller* player = playercontroller::Obj.get()) {
        player->HidePlayerControls();
    }
    hud->Stopshootnow();
    // Queued on the HUD and not on this object, because the isInvoking test above asks the HUD
    // whether a completion is pending. Shooting has already stopped when the wait begins.
    hud->invoke("ShowLevelComplete", kLevelCompleteDelay);
}

void GameManager::CreateAIKillBonusGun(engine::Ref<engine::GameObject> trans, float delayTime) {
    if (!trans) {
        return;
    }
    // Where the enemy fell, now: by the time the gun drops its body may be gone or, in team battle, respawned.
    startCoroutine(dropBonusGun(trans->transform().position(), delayTime));
}

// The position is taken by value, so it stays valid in the coroutine's frame across the wait,
// after the caller has returned.
engine::Coroutine GameManager::dropBonusGun(engine::Vec3 where, float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    engine::Log::error("------------ CreateAIKillBonusGun");
    auto* scenes = world().system<engine::SceneManager>();
    // An empty template name means no bonus gun, and the drop ends quietly without an error.
    if (scenes == nullptr || AIKillBonusGun.empty()) {
        co_return;
    }
    engine::ContentError error;
    engine::GameObject* gun = scenes->instantiatePrefab(AIKillBonusGun, nullptr, &error);
    if (gun == nullptr) {
        engine::Log::error("the kill-bonus gun \"{}\" could not be made: {}", AIKillBonusGun, error.message());
        co_return;
    }
    // The lift is along world up: an enemy that fell at height 2 gets its gun at 2.5.
    gun->transform().setPosition(where + engine::Vec3{0.0f, kBonusGunLift, 0.0f});
    gun->transform().setRotation(engine::math::identity());
    gun->setActive(true);
}

void GameManager::registerType() {
    engine::Registry::instance()
        .define<GameManager>("GameManager")
        .field("AIKillBonusGun", &GameManager::AIKillBonusGun)
        .field("HealthPrefab", &GameManager::HealthPrefab)
        .field("AmmoPrefab", &GameManager::AmmoPrefab)
        .field("HealthCollectEffect", &GameManager::HealthCollectEffect)
        .field("AmmoCollectEffect", &GameManager::AmmoCollectEffect)
        .field("GunCollectEffect", &GameManager::GunCollectEffect)
        .field("InitCam", &GameManager::InitCam)
        .field("FlashAnimObj", &GameManager::FlashAnimObj)
        .field("IsInitCamActivated", &GameManager::IsInitCamActivated)
        .op("ActivateInitCam", &GameManager::ActivateInitCam)
        .op("EndTweeen", &GameManager::EndTweeen)
        .op("ActivateControls", &GameManager::ActivateControls)
        .op("CheckLevelFinish", &GameManager::CheckLevelFinish)
        .op("CreateAIKillBonusGun", &GameManager::CreateAIKillBonusGun)
        .op("HideTargetHelpObj", &GameManager::HideTargetHelpObj)
        .staticField("_Instance", &_Instance);
}

}  // namespace game
