/*
 * Passes on one call to the registerType of twelve components, each of which adds its own class to
 * the engine's registry.
 */
#include "game/monetisation/EngagementTypes.h"

#include "game/monetisation/DailyGiftPage.h"
#include "game/monetisation/DateController.h"
#include "game/monetisation/FacebookController.h"
#include "game/monetisation/FullScreenController.h"
#include "game/monetisation/NotificationHandler.h"
#include "game/monetisation/NativeShareHandler.h"
#include "game/monetisation/OfflineEarningsPage.h"
#include "game/monetisation/RateBtnHandler.h"
#include "game/monetisation/RatePage.h"
#include "game/monetisation/SharePage.h"
#include "game/monetisation/SocialBtnsController.h"
#include "game/monetisation/WelcomeGiftPage.h"

namespace game {

// A new component of this layer needs its own line here as well as its own registerType. The
// advert pop-ups ExitPopUp, GiftBoxPopUp and MenuAdPage are not in this list, so adding or
// removing a line here does not affect them.
void registerEngagementTypes() {
    DateController::registerType();
    DailyGiftPage::registerType();
    OfflineEarningsPage::registerType();
    WelcomeGiftPage::registerType();
    NotificationHandler::registerType();
    FullScreenController::registerType();
    RatePage::registerType();
    RateBtnHandler::registerType();
    SharePage::registerType();
    NativeShareHandler::registerType();
    FacebookController::registerType();
    SocialBtnsController::registerType();
}

}  // namespace game
