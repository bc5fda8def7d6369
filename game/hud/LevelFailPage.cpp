/*
 * Registers the failed page, which takes its whole behaviour from InGamePage.
 */
#include "game/hud/LevelFailPage.h"

#include "engine/core/Reflection.h"

namespace game {

void LevelFailPage::registerType() {
    engine::Registry::instance().define<LevelFailPage>("LevelFailPage").base<InGamePage>();
}

}  // namespace game
