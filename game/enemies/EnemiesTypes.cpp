#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/ChallengeWave.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/soldiers/AIplayercontrol.h"
#include "game/enemies/soldiers/CheckAIplayeralert.h"
#include "game/enemies/soldiers/Lookplayer.h"
#include "game/enemies/soldiers/SoldierAnimationSet.h"
#include "game/enemies/level/GameManager.h"

namespace game {

void registerEnemiesTypes() {
    FreeWorldTargetPage::registerType();
    Teammodehandler::registerType();
    ChallengeWave::registerType();
    AIplayercontrol::registerType();
    CheckAIplayeralert::registerType();
    Lookplayer::registerType();
    SoldierAnimationSet::registerType();
    GameManager::registerType();
}

}  // namespace game
