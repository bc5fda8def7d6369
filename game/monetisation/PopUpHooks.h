#pragma once
// The engagement pop-ups the advert manager opens, reached by their class names and published instances: the
// menu advert (MenuAdPage.instance), the daily gift (DailyGiftPage.Instance), offline earnings
// (OfflineEarningsPage.Instance), rating (RatePage.instance), sharing (SharePage.instance), the gift box
// (GiftBoxPopUp.instance), watch-to-unlock (WatchToUnlockPopUp.instance), the social buttons
// (SocialBtnsController.instance), the share sheet (NativeShareHandler.Instance), the exit pop-up (ExitPopUp.instance) and the date keeper
// (DateController.instance). Each call is logged ("pop-up RatePage.instance Open"), and skipped, saying so, when
// its page is not part of the game or not there.

#include <optional>
#include <string_view>

namespace game::popups {

/// Calls `Open` on the pop-up published under `qualifiedInstance`; false when it is not there.
bool open(std::string_view qualifiedInstance);
/// OfflineEarningsPage.Open(hours).
bool openOfflineEarnings(double hours);
/// NativeShareHandler.NativeShareLink: the share sheet with the game's link.
bool shareLink();
/// SocialBtnsController.Open or Close.
bool socialButtons(bool open);
/// Hands the menu advert's picture to its page (MenuAdPage.SetMenuAdTexture).
bool setMenuAdTexture();
/// ExitPopUp.SetExitAdTexture: the exit pop-up picks its view by the picture and the adverts switch.
bool setExitAdTexture();

/// Hours since the daily gift and since the offline earnings page last opened (the date keeper's spans); none
/// without a date keeper.
std::optional<double> hoursSinceDailyGift();
std::optional<double> hoursSinceOfflineEarnings();

}  // namespace game::popups
