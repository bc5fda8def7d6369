#include "game/hud/HudTypes.h"

#include "game/hud/InGameUIManager.h"
#include "game/hud/LoadingPage.h"
#include "game/hud/Loadinganim.h"
#include "game/hud/UIcontrol.h"

namespace game {

void registerHudTypes() {
    UIcontrol::registerType();
    Loadinganim::registerType();
    LoadingPage::registerType();
    InGameUIManager::registerType();
}

}  // namespace game
