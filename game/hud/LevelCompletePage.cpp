/*
 * Opens like the other pages of its set and, when the level just finished is the furthest one
 * unlocked, saves the next as unlocked.
 */
#include "game/hud/LevelCompletePage.h"

#include "engine/core/Reflection.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"

namespace game {

void LevelCompletePage::Open() {
    InGamePage::Open();
    const int32_t level = UIcontrol::CareerLevelOf(LevelselectionPage::CurrentLevel);
    // Replaying an old level changes nothing: with 5 stored, finishing 3 keeps 5, while finishing
    // 5 stores 6.
    if (level >= saved::getInt(StoreManager::LEVELS_UNLOCK, 1)) {
        saved::setInt(StoreManager::LEVELS_UNLOCK, level + 1);
    }
}

void LevelCompletePage::registerType() {
    engine::Registry::instance().define<LevelCompletePage>("LevelCompletePage").base<InGamePage>();
}

}  // namespace game
