/*
 * Registers the HUD's components behind a single call, each through its own registerType().
 * InGamePage comes before LevelCompletePage and LevelFailPage, which name it as their base; keep a
 * base ahead of its subclasses when adding pages.
 */
#include "game/hud/HudTypes.h"

#include "game/hud/InGameUIManager.h"
#include "game/hud/InGamePage.h"
#include "game/hud/LevelCompletePage.h"
#include "game/hud/LevelFailPage.h"
#include "game/hud/LoadingPage.h"
#include "game/hud/PausePage.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/Controlstutorial.h"
#include "game/hud/Tutorial.h"
#include "game/hud/UIcontrol.h"

namespace game {

void registerHudTypes() {
    UIcontrol::registerType();
    Loadinganim::registerType();
    LoadingPage::registerType();
    InGameUIManager::registerType();
    InGamePage::registerType();
    LevelCompletePage::registerType();
    LevelFailPage::registerType();
    PausePage::registerType();
    Tutorial::registerType();
    Controlstutorial::registerType();
}

}  // namespace game
