// AdManager's social side: the follow pages, sharing, more games, the privacy page and the engagement pop-ups
// that buttons open; and the manager's reflection.

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/CallbacksController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/monetisation/PopUpHooks.h"
#include "game/state/SavedData.h"

// Name and number table of PageType for the reflection layer. The local static is built on the
// first call and the reference handed out stays valid until the program ends, so a caller may keep
// it. The numbers are typed by hand, not taken from the enum, so an enumerator added or moved in
// AdManager needs the same change here, or names and values part ways. The tables below work
// alike.
const engine::EnumInfo& engine::EnumTraits<game::AdManager::PageType>::info() {
    static const EnumInfo types{"PageType",
                                {{"Menu", 0},
                                 {"LvlSelection", 1},
                                 {"Upgrade", 2},
                                 {"InGame", 3},
                                 {"LCPage", 4},
                                 {"LFPage", 5},
                                 {"Pause", 6},
                                 {"Settings", 7},
                                 {"Store", 8}}};
    return types;
}

// RunActions has one overload for this enum and one for PageType, and the same number means
// different things in the two tables: 4 is Lvl_Win here but LCPage there. A bare integer says
// nothing without its enum.
const engine::EnumInfo& engine::EnumTraits<game::AdManager::Actiontype>::info() {
    static const EnumInfo types{"Actiontype",
                                {{"Launch_Ad", 0},
                                 {"Menu_Play", 1},
                                 {"LvlSelection_Play", 2},
                                 {"Upgrade_Play", 3},
                                 {"Lvl_Win", 4},
                                 {"Lvl_Fail", 5},
                                 {"Pause_Home", 6},
                                 {"LC_Next", 7}}};
    return types;
}

// CallbacksController::VideoRewardCallback switches on this enum. WelcomeGift is what it assumes
// when there is no AdManager, and that choice pays nothing.
const engine::EnumInfo& engine::EnumTraits<game::AdManager::RewardType>::info() {
    static const EnumInfo types{"RewardType",
                                {{"WelcomeGift", 0},
                                 {"Coins", 1},
                                 {"DoubleCoins", 2},
                                 {"Resume", 3},
                                 {"WatchVideoAgain", 4},
                                 {"Gift", 5}}};
    return types;
}

// Tells what a reward was for, not how much it is: CoinsAddedPopUp picks its thank-you line by it.
// ShareIT sends the value of Sharing out as a plain integer, so renumbering also changes what that
// call delivers. Gift is 5 here and in RewardType, but 1 is WatchVideo here and Coins there, so
// the two are not interchangeable.
const engine::EnumInfo& engine::EnumTraits<game::AdManager::RewardDescType>::info() {
    static const EnumInfo types{"RewardDescType",
                                {{"WelcomeGift", 0},
                                 {"WatchVideo", 1},
                                 {"Sharing", 2},
                                 {"Rating", 3},
                                 {"Notification", 4},
                                 {"Gift", 5},
                                 {"Other", 6}}};
    return types;
}

// The catch-all number differs between tables: Other is 7 here and 6 in RewardDescType.
const engine::EnumInfo& engine::EnumTraits<game::AdManager::GameCategory>::info() {
    static const EnumInfo types{"GameCategory",
                                {{"Driving", 0},
                                 {"Simulation", 1},
                                 {"Action", 2},
                                 {"Racing", 3},
                                 {"Casual", 4},
                                 {"Tapping", 5},
                                 {"Match3", 6},
                                 {"Other", 7}}};
    return types;
}

namespace game {

// The follow pages, more games and the privacy page all come through here, so each configured url
// passes address() before links::open gets it.
void AdManager::openLink(const std::string& url) { links::open(world(), address(url)); }

// Shared body of the four follow buttons. It does not wait for the opened page: the key is written
// at once and the coins follow by timer. With rewardCoins 500, the page opens and the key is saved
// now, and 500 coins are paid two seconds later.
void AdManager::follow(const std::string& url, const char* usedKey, int32_t rewardCoins) {
    openLink(url);
    // Saved as the text "true", not as a number or a flag, so whoever reads the key has to compare
    // text.
    saved::setString(usedKey, "true");
    // Zero or a negative amount still opens the page and marks the key but starts no payment, so a
    // button can go without a reward and no negative sum reaches AddCoins from here.
    if (rewardCoins > 0) {
        startCoroutine(AddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing));
    }
}

// The four follow buttons differ only in their url field and their key. The keys are names in the
// saved data, so a changed spelling would no longer find marks saved earlier.
void AdManager::YoutubeSubscribe(int32_t rewardCoins) { follow(YoutubeUrl, "YoutubeUsed", rewardCoins); }

void AdManager::TwitterFollow(int32_t rewardCoins) { follow(TwitterUrl, "TwitterUsed", rewardCoins); }

void AdManager::FBLike(int32_t rewardCoins) { follow(FacebookUrl, "FacebookUsed", rewardCoins); }

void AdManager::InstagramFollow(int32_t rewardCoins) { follow(InstagramUrl, "InstagramUsed", rewardCoins); }

// Pays through CallbacksController once the wait is over. The reward's description is accepted but
// unnamed, so it affects neither the amount nor a message.
engine::Coroutine AdManager::AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType /*TypeofDesc*/) {
    co_await engine::WaitForSeconds{waitTime};
    // Tested after the wait, not before it: what counts is whether a controller is there at the
    // moment of payment, not when the button was pressed.
    if (CallbacksController::instance) {
        CallbacksController::instance->AddCoins(coins);
    } else {
        // The amount goes into the log because nothing else keeps it: the coroutine ends here
        // without a second try.
        LogSystem::LogError("no CallbacksController: " + std::to_string(coins) + " coins not paid");
    }
}

// Has the same signature as the follow buttons, but the amount is ignored: no coins are paid and
// no key is marked here.
void AdManager::FacebookShare(int32_t /*rewardCoins*/) {
    popups::shareLink();
}

// The activity call gets the enum as an integer, which is 2 for Sharing if the enum agrees with
// the table above.
void AdManager::ShareIT() { links::activityCall(world(), "shareIt", static_cast<int32_t>(RewardDescType::Sharing)); }

void AdManager::ShowMoreGames() { openLink(MoreGamesUrl); }

// The spelling of this name is repeated as the operation's key in registerType, so a rename has to
// cover both, along with whoever calls it by name.
void AdManager::PrivayPolicyClick() { openLink(PrivacyPolicyUrl); }

// The page is named by text in the form class, dot, static field, so no header of that class is
// needed here. The compiler cannot check the text: renaming the class or its field means changing
// this string too. ShowSharePopUp works the same way.
void AdManager::ShowRatePopUp() { popups::open("RatePage.instance"); }

void AdManager::ShowSharePopUp() { popups::open("SharePage.instance"); }

// Counterpart of HideSocialBtns: one hook called with true or false. The manager remembers nothing
// about it, so a repeated call simply sends the same value again.
void AdManager::ShowSocialBtns() { popups::socialButtons(true); }

void AdManager::HideSocialBtns() { popups::socialButtons(false); }

// RunActions is overloaded, so its address alone would be ambiguous. The two aliases let the casts
// below pick one each, and the overloads get separate keys: RunActions for the page form with
// three arguments, RunAction for the form that takes an action.
void AdManager::registerType() {
    using PageRun = void (AdManager::*)(PageType, int32_t, int32_t);
    using ActionRun = void (AdManager::*)(Actiontype);
    // The strings are the lookup keys and are independent of the C++ names: renaming a member here
    // still compiles with the old key, while changing a key breaks whoever asks for it by name.
    // Fields are given as member pointers and read per object; instance is static and is given by
    // its address.
    engine::Registry::instance()
        .define<AdManager>("AdManager")
        .field("AllCommonUrl", &AdManager::AllCommonUrl)
        .field("Game_Category", &AdManager::Game_Category)
        .field("MenuAdUrl", &AdManager::MenuAdUrl)
        .field("RatingPopInLevels", &AdManager::RatingPopInLevels)
        .field("SharingPopInLevels", &AdManager::SharingPopInLevels)
        .field("GiftPopInLevels", &AdManager::GiftPopInLevels)
        .field("GiftBoxCoinsList", &AdManager::GiftBoxCoinsList)
        .field("WatchToUnlockPopList_LC", &AdManager::WatchToUnlockPopList_LC)
        .field("WatchToUnlockPopList_LF", &AdManager::WatchToUnlockPopList_LF)
        .field("AdDelay", &AdManager::AdDelay)
        .field("LastAdShownTime", &AdManager::LastAdShownTime)
        .field("AdInPages", &AdManager::AdInPages)
        .field("BannerAdInPages", &AdManager::BannerAdInPages)
        .field("Interstitial_Launch_Ad", &AdManager::Interstitial_Launch_Ad)
        .field("Interstitial_Menu_Play", &AdManager::Interstitial_Menu_Play)
        .field("Interstitial_LvlSelection_Play", &AdManager::Interstitial_LvlSelection_Play)
        .field("Interstitial_Upgrade_Play", &AdManager::Interstitial_Upgrade_Play)
        .field("Interstitial_Lvl_Win", &AdManager::Interstitial_Lvl_Win)
        .field("Interstitial_Lvl_Fail", &AdManager::Interstitial_Lvl_Fail)
        .field("Interstitial_Pause_Home", &AdManager::Interstitial_Pause_Home)
        .field("BannerAd_Menu", &AdManager::BannerAd_Menu)
        .field("BannerAd_LvlSelection", &AdManager::BannerAd_LvlSelection)
        .field("BannerAd_Upgrade", &AdManager::BannerAd_Upgrade)
        .field("BannerAd_InGame", &AdManager::BannerAd_InGame)
        .field("BannerAd_LCPage", &AdManager::BannerAd_LCPage)
        .field("BannerAd_LFPage", &AdManager::BannerAd_LFPage)
        .field("BannerAd_Pause", &AdManager::BannerAd_Pause)
        .field("BannerAd_Settings", &AdManager::BannerAd_Settings)
        .field("BannerAd_Store", &AdManager::BannerAd_Store)
        .field("IsForceHideBannerAd", &AdManager::IsForceHideBannerAd)
        .field("IsAdsOn", &AdManager::IsAdsOn)
        .field("IsMenuAdOn", &AdManager::IsMenuAdOn)
        .field("IsDebugOn", &AdManager::IsDebugOn)
        .field("MgImgLinkList", &AdManager::MgImgLinkList)
        .field("MgLinkToList", &AdManager::MgLinkToList)
        .field("MgImgList", &AdManager::MgImgList)
        .field("MenuAdImgLink", &AdManager::MenuAdImgLink)
        .field("MenuAdLinkTo", &AdManager::MenuAdLinkTo)
        .field("ExitAdImgLink", &AdManager::ExitAdImgLink)
        .field("ExitAdLinkTo", &AdManager::ExitAdLinkTo)
        .field("MenuAdTexture", &AdManager::MenuAdTexture)
        .field("ExitAdTexture", &AdManager::ExitAdTexture)
        .field("IsMenuLoaded", &AdManager::IsMenuLoaded)
        .field("IsMenuAdShown", &AdManager::IsMenuAdShown)
        .field("MenuLoadDelay", &AdManager::MenuLoadDelay)
        .field("menuAdDelay", &AdManager::menuAdDelay)
        .field("Loading", &AdManager::Loading)
        .field("ParticlesCamera", &AdManager::ParticlesCamera)
        .field("VideoRewardType", &AdManager::VideoRewardType)
        .field("VideoRewardCoins", &AdManager::VideoRewardCoins)
        .field("WelcomeGiftReward", &AdManager::WelcomeGiftReward)
        .field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo)
        .field("MoreGamesUrl", &AdManager::MoreGamesUrl)
        .field("PrivacyPolicyUrl", &AdManager::PrivacyPolicyUrl)
        .field("YoutubeUrl", &AdManager::YoutubeUrl)
        .field("TwitterUrl", &AdManager::TwitterUrl)
        .field("FacebookUrl", &AdManager::FacebookUrl)
        .field("InstagramUrl", &AdManager::InstagramUrl)
        .field("RotationAdsList", &AdManager::RotationAdsList)
        .field("RotationVideoAdsList", &AdManager::RotationVideoAdsList)
        .field("RotationBannerAdsList", &AdManager::RotationBannerAdsList)
        .field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList)
        .field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList)
        .field("AdIndexAtRBannerAdsList", &AdManager::AdIndexAtRBannerAdsList)
        .field("RotationAdCheckCount", &AdManager::RotationAdCheckCount)
        .field("RotationVideoAdCheckCount", &AdManager::RotationVideoAdCheckCount)
        .op("RunActions", static_cast<PageRun>(&AdManager::RunActions))
        .op("RunAction", static_cast<ActionRun>(&AdManager::RunActions))
        .op("ShowAd", &AdManager::ShowAd)
        .op("RequestAd", &AdManager::RequestAd)
        .op("CheckNShowBannerAd", &AdManager::CheckNShowBannerAd)
        .op("hideBannerAd", &AdManager::hideBannerAd)
        .op("CheckNDisplayReopenPopups", &AdManager::CheckNDisplayReopenPopups)
        .op("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully)
        .op("LoadFirstScene", &AdManager::LoadFirstScene)
        .op("ShowToast", &AdManager::ShowToast)
        .op("EnableParticlesCamera", &AdManager::EnableParticlesCamera)
        .op("DisableParticlesCamera", &AdManager::DisableParticlesCamera)
        .op("FacebookShare", &AdManager::FacebookShare)
        .op("ShareIT", &AdManager::ShareIT)
        .op("YoutubeSubscribe", &AdManager::YoutubeSubscribe)
        .op("TwitterFollow", &AdManager::TwitterFollow)
        .op("FBLike", &AdManager::FBLike)
        .op("InstagramFollow", &AdManager::InstagramFollow)
        .op("ShowMoreGames", &AdManager::ShowMoreGames)
        .op("PrivayPolicyClick", &AdManager::PrivayPolicyClick)
        .op("ShowRatePopUp", &AdManager::ShowRatePopUp)
        .op("ShowSharePopUp", &AdManager::ShowSharePopUp)
        .op("ShowSocialBtns", &AdManager::ShowSocialBtns)
        .op("HideSocialBtns", &AdManager::HideSocialBtns)
        .op("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
        .op("SetInterstitalAdInpages", &AdManager::SetInterstitalAdInpages)
        .op("SetBannerAdInpages", &AdManager::SetBannerAdInpages)
        .staticField("instance", &instance);
}

}  // namespace game
