#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/ChallengeWave.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/targets/PracticeTarget.h"

namespace game {

void registerEnemiesTypes() {
    PracticeTarget::registerType();
    FreeWorldTargetPage::registerType();
    Teammodehandler::registerType();
    ChallengeWave::registerType();
}

}  // namespace game
