/*
 * Each request is one operation name passed to askManager, which looks the manager up afresh on
 * every call, so no pointer is kept between requests. Nothing is returned, so a caller cannot tell
 * whether a request was carried out.
 */
#include "game/menu/MenuRequests.h"

#include <string_view>

#include "game/common/ByName.h"

namespace game::menu {

namespace {

void askManager(std::string_view operation) {
    if (engine::Component* manager = byname::published("UIManager.Obj")) {
        byname::call(*manager, operation);
    }
}

}  // namespace

void playButtonSound() { askManager("PlayButtonSound"); }
void playGunAttachSound() { askManager("PlayGunAttachSound"); }
void showLoadingPage() { askManager("ShowLoadingPage"); }
void showMenuPage() { askManager("ShowMenuPage"); }
void showLevelSelectionPage() { askManager("ShowLevelSelectionPage"); }
void showStorePage() { askManager("ShowStorePage"); }
void showSettingPage() { askManager("ShowSettingPage"); }
void settingsPageBack() { askManager("SettingsPageBack"); }

}  // namespace game::menu
