/*
 * Gathers the registration of the enemies' classes into one call, which makes them known to the
 * engine's registry by name. Single classes are registered directly, while pickups, civilians,
 * helicopters and targets bring their own group functions. Registering the agents also connects
 * the squad-AI package to the game's state through two function hooks.
 */
#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/ChallengeWave.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/freeworld/FreeWorld.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/targets/PracticeTarget.h"
#include "game/enemies/targets/TargetsTypes.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/enemies/soldiers/CheckAIplayeralert.h"
#include "game/enemies/soldiers/Lookplayer.h"
#include "game/enemies/soldiers/SoldierAnimationSet.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/enemies/agents/SquadMemberSetter.h"
#include "game/enemies/level/FinishTrigger.h"
#include "game/enemies/level/GameManager.h"
#include "game/enemies/level/LevelTargetController.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/enemies/level/Setplayerposition.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/enemies/civilians/CiviliansTypes.h"
#include "game/enemies/helicopter/HelicopterTypes.h"
#include "game/enemies/pickups/PickupsTypes.h"
#include "game/menu/Menupage.h"
#include "squadai/SquadController.h"

namespace game {

namespace {

// Does more than register: it also installs the hooks on SquadController. These are static, so
// they hold for all squads and not for one controller.
void registerAgentTypes() {
    AIproperties::registerType();
    AIHealth::registerType();
    AIHitBox::registerType();
    AIGun::registerType();
    CreateAIplayer::registerType();
    SquadMemberSetter::registerType();
    CheckMapobject::registerType();
    // The package's two switches follow the game: no agent moves while the fly-over camera runs, and dead agents
    // are cleared away in every mode but team battle, where they respawn.
    squadai::SquadController::frozenWhen = [] { return GameManager::initCamRunning(); };
    // Both hooks are functions and not stored flags, so the game's state is read when the package
    // asks, and a mode chosen after registration still counts. IsSolomode true means dead agents
    // are removed; false means they are kept.
    squadai::SquadController::removeDeadAgentsWhen = [] { return Menupage::IsSolomode; };
}

}  // namespace

void registerEnemiesTypes() {
    PracticeTarget::registerType();
    FreeWorldTargetPage::registerType();
    FreeWorld::registerType();
    Teammodehandler::registerType();
    ChallengeWave::registerType();
    AIplayercontrol::registerType();
    CheckAIplayeralert::registerType();
    Lookplayer::registerType();
    SoldierAnimationSet::registerType();
    GameManager::registerType();
    Levelshandler::registerType();
    LevelTargetController::registerType();
    Setplayerposition::registerType();
    FinishTrigger::registerType();
    // The squad-AI hooks are set in here as well, so without this call the package would not
    // follow the fly-over camera or the game mode.
    registerAgentTypes();
    registerPickupsTypes();
    registerCiviliansTypes();
    registerHelicopterTypes();
    registerTargetsTypes();
}

}  // namespace game
