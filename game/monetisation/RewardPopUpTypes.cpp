/*
 * One call here runs the type registration of seven components, so the caller needs neither their
 * headers nor their names; a component that joins this group has to be added to the list as well.
 */
#include "game/monetisation/RewardPopUpTypes.h"

#include "game/monetisation/CoinsAddedPopUp.h"
#include "game/monetisation/ExitPopUp.h"
#include "game/monetisation/GiftBoxPopUp.h"
#include "game/monetisation/MenuAdPage.h"
#include "game/monetisation/MenuSample.h"
#include "game/monetisation/OtherGameController.h"
#include "game/monetisation/WatchToUnlockPopUp.h"

namespace game {

void registerRewardPopUpTypes() {
    CoinsAddedPopUp::registerType();
    GiftBoxPopUp::registerType();
    WatchToUnlockPopUp::registerType();
    MenuAdPage::registerType();
    ExitPopUp::registerType();
    OtherGameController::registerType();
    MenuSample::registerType();
}

}  // namespace game
