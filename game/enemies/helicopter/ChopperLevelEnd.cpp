/*
 * Adds a gunship's fall to the shared kill count and decides what follows: nothing yet, a reminder
 * of the open goal, or the delayed completion. The checks run in order and each can end the call,
 * so completion is requested only with a HUD present, the target reached, no result pending, and
 * bomb and hostage both dealt with.
 */
#include "game/enemies/helicopter/ChopperLevelEnd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/hud/UIcontrol.h"

namespace game::chopperlevel {
namespace {

constexpr float kBannerTime = 3.0f;

void showWhatIsLeft() {
    using Goal = LevelTargetController::LevelTarget;
    const Goal goal = LevelTargetController::levelTargetType();
    if (goal == Goal::DefuseBomb && !LevelTargetController::bombDefused()) {
        GameManager::showTargetHelp("SEARCH AND REACH THE BOMB TO DIFFUSE");
    } else if (goal == Goal::SaveCivilion && !LevelTargetController::civilianSaved()) {
        GameManager::showTargetHelp("REACH THE HOSTAGE TO SAVE");
    }
    // The reminder comes down again after kBannerTime, 3 s.
    if (GameManager* manager = GameManager::_Instance.get()) {
        manager->invoke("HideTargetHelpObj", kBannerTime);
    }
}

}  // namespace

void countGunshipKill(float delay) {
    UIcontrol::Noofenemieskilled += 1;
    hud::showKillsOfTarget();
    UIcontrol* ui = UIcontrol::Obj.get();
    if (ui == nullptr || (ui->Levelcompleteset && ui->Levelcompleteset->activeInHierarchy())) {
        return;
    }
    engine::Log::info("Showlevelcomplete...");
    if (UIcontrol::Noofenemieskilled < UIcontrol::Leveltarget) {
        return;
    }
    // A second gunship falling during the delay finds ShowLevelComplete still pending and stops
    // here; a failure already requested also keeps the level from completing.
    if (hud::levelFailRequested() || ui->isInvoking("ShowLevelComplete")) {
        engine::Log::info("the level's result is already on its way");
        return;
    }
    if (!LevelTargetController::bombDefused() || !LevelTargetController::civilianSaved()) {
        showWhatIsLeft();
        return;
    }
    ui->invoke("ShowLevelComplete", delay);
    ui->Stopshootnow();
}

}  // namespace game::chopperlevel
