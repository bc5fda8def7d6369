#include "game/menu/MenuTypes.h"

#include "game/menu/Checkslidervalue.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "game/menu/SettingPage.h"
#include "game/menu/Settingspage.h"
#include "game/menu/StorePage.h"
#include "game/menu/UpgradeGunAnimation.h"
#include "game/menu/UpgradePage.h"
#include "game/menu/Upgradepage.h"

namespace game {

void registerMenuTypes() {
    Menupage::registerType();
    LevelselectionPage::registerType();
    Checkslidervalue::registerType();
    Upgradepage::registerType();
    Settingspage::registerType();
    UpgradePage::registerType();
    UpgradeGunAnimation::registerType();
    StorePage::registerType();
    SettingPage::registerType();
}

}  // namespace game
