/*
 * Decides when the game shows interstitials, banners, rewarded videos and engagement pop-ups, and
 * hands the showing itself to AdController and the popups functions. awake() derives the page
 * switches from the slot arrays, and start() counts the session and begins the wait that opens the
 * menu scene. From then on, scene loads, pages and game actions enter through onSceneLoaded() and
 * the two RunActions() overloads, which read those switches. A rewarded video is asynchronous: its
 * callback is parked in RewardSuccessEvent until the adapter reports the close to
 * VideoWatchedSuccessfully(). Code that changes the slot arrays must call the matching
 * Set...Inpages() again before the change has an effect.
 */
#include "game/monetisation/AdManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/monetisation/AdController.h"
#include "game/monetisation/CallbacksController.h"
#include "game/monetisation/LogSystem.h"
#include "game/monetisation/PlatformLinks.h"
#include "game/monetisation/PopUpHooks.h"
#include "game/monetisation/ToastHandler.h"
#include "game/state/SavedData.h"

namespace game {

// Set in awake(), so code that may run earlier has to test it first, as showRewardVideo() does.
engine::Ref<AdManager> AdManager::instance;

namespace {

// Serves the log lines; it needs an EnumTraits specialisation for E, which AdManager.h declares
// for the manager's enums.
template <class E>
std::string nameOf(E value) {
    return engine::EnumTraits<E>::info().nameOf(static_cast<int32_t>(value));
}

bool holds(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

// The name table is indexed by the enum's value, so it must keep the order of GameCategory: Action
// is 2 and gives "PromotionXmls/Action.xml".
std::string promotionPath(AdManager::GameCategory category) {
    static const char* const kNames[] = {"Driving", "Simulation", "Action", "Racing",
                                         "Casual",  "Tapping",    "Match3", "Other"};
    const auto index = static_cast<int32_t>(category);
    // An enum variable can hold a number outside its named values, for example after a cast, and
    // that would read past the table.
    if (index < 0 || index >= static_cast<int32_t>(std::size(kNames))) {
        return {};
    }
    return std::string("PromotionXmls/") + kNames[index] + ".xml";
}

// --- creation and launch ---

void AdManager::awake() {
    LogSystem::Log("GameAdManager Awake");
    instance = this;
    // Lets the first interstitial through at once: with a delay of 90 this is -90, and ShowAd() at
    // clock 0 tests 0 < -90 + 90, which is false.
    LastAdShownTime = -static_cast<float>(AdDelay);
    // A category outside the table gives an empty path, and MenuAdUrl then keeps the value it had.
    if (std::string path = promotionPath(Game_Category); !path.empty()) {
        MenuAdUrl = std::move(path);
    }
    IsMenuAdShown = false;
    GiftPopInLevels.clear();
    WatchToUnlockPopList_LC.clear();
    WatchToUnlockPopList_LF.clear();
    // From here the slot arrays decide: whatever the separate Interstitial_ and BannerAd_ flags
    // held before is overwritten.
    SetInterstitalAdInpages();
    SetBannerAdInpages();
}

void AdManager::onEnable() {
    engine::SceneManager* scenes = engine::SceneManager::current();
    // A listener number of 0 or more means one is already registered; a second would run
    // onSceneLoaded() twice for each load.
    if (scenes == nullptr || sceneListener_ >= 0) {
        return;
    }
    // The listener holds a Ref and tests it when called, so a notification that comes after the
    // manager is destroyed does nothing.
    const engine::Ref<AdManager> self(this);
    sceneListener_ = scenes->addSceneLoadedListener([self](const std::string&, int buildIndex) {
        if (self) {
            self->onSceneLoaded(buildIndex);
        }
    });
}

void AdManager::onDisable() {
    engine::SceneManager* scenes = engine::SceneManager::current();
    if (scenes != nullptr && sceneListener_ >= 0) {
        scenes->removeSceneLoadedListener(sceneListener_);
    }
    // Reset even when there is no scene manager to unregister from; otherwise the next onEnable()
    // would take the old number for a live listener and register nothing.
    sceneListener_ = -1;
}

void AdManager::start() {
    LogSystem::Log("AdManager Start");
    if (Loading) {
        Loading->setActive(true);
    }
    if (ParticlesCamera) {
        ParticlesCamera->setActive(false);
    }
    LoadFirstScene();
    // From the first frame applyBannerWish() resolves to hide, whatever the page asks for, for as
    // long as this flag stays set.
    IsForceHideBannerAd = true;
    // A count at the top of its range stays there; one stored as another kind reads 0 and is written as an int.
    SessionCount = saved::getInt("SessionCount", 0);
    // SessionCount keeps the number of earlier launches and only the stored value moves on: a
    // stored 4 leaves SessionCount at 4 and writes 5. Adding 1 to the largest int would overflow,
    // hence the test. The max() below lifts a negative result to 0: a stored -5 gives -4 and
    // writes 0.
    const int32_t next = SessionCount == std::numeric_limits<int32_t>::max() ? SessionCount : SessionCount + 1;
    saved::setInt("SessionCount", std::max(next, 0));
    gameObject().setName("AdManager");
    SetInitialAdIndex();
}

void AdManager::LoadFirstScene() {
    LogSystem::Log("LoadFirstscene");
    // start() has just shown the overlay. Hiding it first leaves it off when the return below is
    // taken; the launch path shows it again.
    if (Loading) {
        Loading->setActive(false);
    }
    engine::SceneManager* scenes = engine::SceneManager::current();
    // Only a launch opens the menu: a manager made in any other scene (a test's, a tool's) stays where it is.
    if (IsMenuLoaded || scenes == nullptr || scenes->activeSceneIndex() != 0) {
        return;
    }
    if (Loading) {
        Loading->setActive(true);
    }
    // Without a menu advert picture the menu waits MenuLoadDelay seconds, 3 by default, which
    // leaves time for one to arrive; with a picture already there the wait is 0.
    startCoroutine(OpenMenuScene(MenuAdTexture.empty() ? MenuLoadDelay : 0.0f, false));
}

engine::Coroutine AdManager::OpenMenuScene(float waitTime, bool /*IsFromXml*/) {
    LogSystem::Log("openmenuscene");
    // Everything tested before this point may have changed by the time the sequence resumes, so
    // the scene manager is fetched and the launch conditions are checked again below.
    co_await engine::WaitForSecondsRealtime{waitTime};
    engine::SceneManager* scenes = engine::SceneManager::current();
    // Several of these may wait at once (the launch's, the configuration's early one): the first to end opens
    // the menu. A scene another hand opened during the wait (a tester's script) stays.
    if (IsMenuLoaded || scenes == nullptr || scenes->activeSceneIndex() != 0) {
        co_return;
    }
    // Set before the load is queued, not after it, so that another waiting sequence which resumes
    // in between returns at the check above.
    IsMenuLoaded = true;
    auto* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        scenes->loadScene(1);
        co_return;
    }
    // A scene load replaces the scene this sequence's frame runs in: it runs between frames.
    platform->queue().post([] {
        // Looked up again when the task runs, because the pointer fetched earlier may no longer be
        // valid by then.
        if (engine::SceneManager* current = engine::SceneManager::current()) {
            current->loadScene(1);
        }
    });
}

// Build index 0 is the launch scene and changes nothing here, so the overlay stays up. Any other
// scene hides it, but only index 1, the menu, sets IsMenuLoaded, and a later load does not clear
// it.
void AdManager::onSceneLoaded(int buildIndex) {
    if (buildIndex != 0) {
        IsMenuLoaded = IsMenuLoaded || buildIndex == 1;
        if (Loading) {
            Loading->setActive(false);
        }
    }
    if (buildIndex == 1) {
        RunActions(Actiontype::Launch_Ad);
    }
}

// --- actions: interstitials ---

void AdManager::RunActions(Actiontype CurrentAction) {
    LogSystem::LogError("------- RunActions ActionType=" + nameOf(CurrentAction));
    switch (CurrentAction) {
    case Actiontype::Launch_Ad:
        // The launch switch works once: it is cleared after the first attempt, even if ShowAd()
        // held the advert back, so later returns to the menu scene show none.
        // SetInterstitalAdInpages() arms it again when slot 0 is 1.
        if (Interstitial_Launch_Ad) {
            ShowAd();
            Interstitial_Launch_Ad = false;
        }
        return;
    case Actiontype::Menu_Play:
    case Actiontype::LvlSelection_Play:
    case Actiontype::Upgrade_Play:
    case Actiontype::Lvl_Win:
    case Actiontype::Lvl_Fail:
    case Actiontype::Pause_Home: {
        // Indexed by the action's value, so the order must follow Actiontype: Lvl_Win is 4 and
        // reads Interstitial_Lvl_Win. The launch entry is not read here but keeps the others in
        // position.
        const bool* switches[] = {&Interstitial_Launch_Ad, &Interstitial_Menu_Play, &Interstitial_LvlSelection_Play,
                                  &Interstitial_Upgrade_Play, &Interstitial_Lvl_Win, &Interstitial_Lvl_Fail,
                                  &Interstitial_Pause_Home};
        if (*switches[static_cast<size_t>(CurrentAction)]) {
            ShowAd();
        }
        return;
    }
    // Has no switch: its value, 7, lies past the end of the seven-entry table, so it must stay out
    // of the group above.
    case Actiontype::LC_Next:
        return;
    }
}

void AdManager::ShowAd() {
    const auto now = static_cast<float>(world().time().time);
    // With the last attempt at 100 and a delay of 90, calls before 190 are refused and a call at
    // 190 passes. A refused call leaves LastAdShownTime alone, so repeated calls do not lengthen
    // the wait.
    if (now < LastAdShownTime + static_cast<float>(AdDelay)) {
        LogSystem::LogError("------- Wait for addelay or Ads Not Activated");
        return;
    }
    LogSystem::LogError("------- ShowAd interstitial AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
    if (AdController::Instance) {
        AdController::Instance->ShowNetworkInterstitial();
    }
    // Stamped for the attempt, whether or not an adapter existed or the network had an advert to
    // show.
    LastAdShownTime = now;
}

void AdManager::RequestAd() {
    LogSystem::Log("------- RequestAd AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
    if (!AdController::Instance) {
        return;
    }
    // A standard exception from the adapter ends in the log, so a failed request does not
    // interrupt the caller.
    try {
        AdController::Instance->RequestInterstitialLoopCheckCount = 0;
        AdController::Instance->RequestNetworkInterstitial();
    } catch (const std::exception& e) {
        LogSystem::LogError(std::string("Request Ad With Delay exception=") + e.what());
    }
}

// --- pages: banners and pop-ups ---

void AdManager::RunActions(PageType CurrentPage, int32_t LvlNo, int32_t /*score*/) {
    LogSystem::LogError("------- RunActions pageType=" + nameOf(CurrentPage) + " Currentlevelnumber" +
                        std::to_string(LvlNo));
    // Indexed by the page's value in the default case, so the order must follow PageType: Settings
    // is 7. Menu, LCPage and LFPage have cases of their own, and their entries here only hold the
    // positions.
    const bool banners[] = {BannerAd_Menu,   BannerAd_LvlSelection, BannerAd_Upgrade,
                            BannerAd_InGame, BannerAd_LCPage,       BannerAd_LFPage,
                            BannerAd_Pause,  BannerAd_Settings,     BannerAd_Store};
    switch (CurrentPage) {
    case PageType::Menu:
        decideMenuPage();
        break;
    case PageType::LCPage:
        CheckAndDisplayRatePopup(LvlNo);
        CheckLevelCompletePopups(LvlNo);
        IsShowBannerAd = BannerAd_LCPage;
        break;
    case PageType::LFPage:
        CheckLevelFailPopups(LvlNo);
        IsShowBannerAd = BannerAd_LFPage;
        break;
    default:
        IsShowBannerAd = banners[static_cast<size_t>(CurrentPage)];
        break;
    }
    // The cases above only record the wish; the adapter is told once, here, after the page's
    // pop-ups have been decided.
    applyBannerWish();
}

// The menu advert needs the switch at exactly 1 and a picture, and opens once after each awake().
// It takes over that visit: the banner wish is off and the daily gift and offline earnings are not
// checked until the menu is next reported.
void AdManager::decideMenuPage() {
    if (IsMenuAdOn == 1 && !IsMenuAdShown && !MenuAdTexture.empty()) {
        IsShowBannerAd = false;
        popups::open("MenuAdPage.instance");
        IsMenuAdShown = true;
        return;
    }
    IsShowBannerAd = BannerAd_Menu;
    CheckNDisplayReopenPopups();
}

// A banner shows only when the page wants it and the force flag is clear; every other combination
// sends an explicit hide, which also removes the banner of the previous page.
void AdManager::applyBannerWish() {
    if (!AdController::Instance) {
        return;
    }
    if (IsShowBannerAd && !IsForceHideBannerAd) {
        AdController::Instance->ShowNetworkBannerAd();
    } else {
        AdController::Instance->HideNetworkBannerAd();
    }
}

// Applies the last recorded wish again without a page change, for instance to bring back a banner
// after hideBannerAd().
void AdManager::CheckNShowBannerAd() {
    LogSystem::LogError(std::string("------- Check NShowBannerAd IsShowBannerAd=") + (IsShowBannerAd ? "True" : "False"));
    applyBannerWish();
}

// Leaves IsShowBannerAd as it is, so the page's wish survives the hiding.
void AdManager::hideBannerAd() {
    LogSystem::Log("--- AdManager HideBanner Ad");
    if (AdController::Instance) {
        AdController::Instance->HideNetworkBannerAd();
    }
}

// Opens at most one pop-up per call, the daily gift first: 30 hours since the gift and 5 offline
// open only the gift page, while 10 and 5 open offline earnings with the 5 passed on. A time that
// is not available skips its check.
void AdManager::CheckNDisplayReopenPopups() {
    const auto daily = popups::hoursSinceDailyGift();
    const auto offline = popups::hoursSinceOfflineEarnings();
    if (daily && *daily >= 24.0) {
        popups::open("DailyGiftPage.Instance");
        return;
    }
    if (offline && *offline >= 1.0) {
        popups::openOfflineEarnings(*offline);
    }
}

void AdManager::CheckAndDisplayRatePopup(int32_t LvlNo) {
    LogSystem::LogError("---- Check And Display RatePopup Lvno=" + std::to_string(LvlNo));
    if (!isWifi_OR_Data_Availble()) {
        return;
    }
    // IsRated is kept as text, and any value other than "false" counts as rated. A level in both
    // lists asks for a rating first and offers sharing only once the game is rated.
    if (holds(RatingPopInLevels, LvlNo) && saved::getString("IsRated", "false") == "false") {
        LogSystem::LogError("---- Check And Display RatePopup before check ratepop");
        popups::open("RatePage.instance");
        return;
    }
    if (holds(SharingPopInLevels, LvlNo)) {
        popups::open("SharePage.instance");
    }
}

void AdManager::CheckLevelCompletePopups(int32_t LvlNo) {
    if (!isWifi_OR_Data_Availble()) {
        return;
    }
    // The gift box pays one of its amounts: without any (a bad "GiftCoins"), the level counts as not listed.
    if (!GiftBoxCoinsList.empty() && holds(GiftPopInLevels, LvlNo)) {
        popups::open("GiftBoxPopUp.instance");
        return;
    }
    // Reached only when no gift box opened, so a level in both lists gives the gift box. A
    // non-zero UpgradeSingleItemWatch ends this offer on level completion.
    if (holds(WatchToUnlockPopList_LC, LvlNo) && saved::getInt("UpgradeSingleItemWatch", 0) == 0) {
        popups::open("WatchToUnlockPopUp.instance");
    }
}

void AdManager::CheckLevelFailPopups(int32_t LvlNo) {
    if (isWifi_OR_Data_Availble() && holds(WatchToUnlockPopList_LF, LvlNo)) {
        popups::open("WatchToUnlockPopUp.instance");
    }
}

// --- rewarded videos ---

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    LogSystem::Log("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
                   std::to_string(AdIndexAtVideoRAdsList));
    // Without a platform the on-screen test is skipped and the request goes on to the adapter.
    auto* platform = engine::platform::Platform::of(world());
    // One video at a time: a request while one is on screen leaves that video's callback to pay its own caller.
    if (platform != nullptr && platform->ads().showing() != engine::platform::AdShowing::None) {
        LogSystem::Log("rewarded video requested while an advert is on screen");
        ShowToast(kVideoNotAvailable);
        return;
    }
    if (!AdController::Instance) {
        LogSystem::Log("rewarded video requested without an ad network adapter");
        ShowToast(kVideoNotAvailable);
        return;
    }
    // Stored before the adapter is called, because VideoWatchedSuccessfully() looks for it here
    // when the close is reported. It replaces a callback left from an earlier request, and an
    // empty one sends the result to CallbacksController.
    RewardSuccessEvent = std::move(SuccessCallback);
    LogSystem::Log("rewarded video requested");
    AdController::Instance->ShowNetworkRewardedVideo();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    LogSystem::Log(std::string("VideoWatchedSuccessfully isRewarded=") + (isRewarded ? "true" : "false"));
    if (!RewardSuccessEvent) {
        if (CallbacksController::instance) {
            CallbacksController::instance->VideoRewardCallback(isRewarded);
        }
        return;
    }
    // The member is emptied before the call, since the callback may ask for another video and
    // store a new callback there; clearing it afterwards would lose that one. A moved-from
    // std::function has no guaranteed state, hence the explicit nullptr.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
}

void AdManager::ShowToast(const std::string& msg) {
    LogSystem::Log("--------------------- show msg 11111");
    ToastHandler::Show(msg);
}

// --- used by the remote configuration ---

bool AdManager::isWifi_OR_Data_Availble() const { return links::reachable(world()); }

// Starting at -1 makes the first advance land on entry 0, so both cursors end at 0 with their
// counts at 1. The banner index has no advance here and stays at -1.
void AdManager::SetInitialAdIndex() {
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    AdIndexAtRBannerAdsList = -1;
    RotationAdCheckCount = 0;
    RotationVideoAdCheckCount = 0;
    advanceInterstitialCursor();
    advanceVideoCursor();
}

// Steps through the list and wraps: with three entries the index runs 0, 1, 2, 0. With an empty
// list it stays at 0, so it must not be used to read the list without a size check.
void AdManager::advanceInterstitialCursor() {
    const auto size = static_cast<int32_t>(RotationAdsList.size());
    AdIndexAtRAdsList = AdIndexAtRAdsList + 1 >= size ? 0 : AdIndexAtRAdsList + 1;
    ++RotationAdCheckCount;
}

void AdManager::advanceVideoCursor() {
    const auto size = static_cast<int32_t>(RotationVideoAdsList.size());
    AdIndexAtVideoRAdsList = AdIndexAtVideoRAdsList + 1 >= size ? 0 : AdIndexAtVideoRAdsList + 1;
    ++RotationVideoAdCheckCount;
}

// Slot i of AdInPages drives entry i of this table, and only the value 1 switches a page on. The
// defaults 0, 0, 0, 0, 1, 1, 1 enable level win, level fail and pause-to-home.
void AdManager::SetInterstitalAdInpages() {
    bool* switches[] = {&Interstitial_Launch_Ad,    &Interstitial_Menu_Play, &Interstitial_LvlSelection_Play,
                        &Interstitial_Upgrade_Play, &Interstitial_Lvl_Win,   &Interstitial_Lvl_Fail,
                        &Interstitial_Pause_Home};
    for (size_t i = 0; i < kInterstitialPages; ++i) {
        *switches[i] = AdInPages[i] == 1;
    }
}

// Same scheme for the nine banner slots, in PageType order; the array starts as zeros, which turns
// every page's banner off.
void AdManager::SetBannerAdInpages() {
    bool* switches[] = {&BannerAd_Menu,   &BannerAd_LvlSelection, &BannerAd_Upgrade,
                        &BannerAd_InGame, &BannerAd_LCPage,       &BannerAd_LFPage,
                        &BannerAd_Pause,  &BannerAd_Settings,     &BannerAd_Store};
    for (size_t i = 0; i < kBannerPages; ++i) {
        *switches[i] = BannerAdInPages[i] == 1;
    }
}

std::string AdManager::address(const std::string& url) const { return links::fileHostAddress(world(), url); }

// --- particles camera ---

void AdManager::EnableParticlesCamera() {
    if (ParticlesCamera) {
        ParticlesCamera->setActive(true);
    }
}

void AdManager::DisableParticlesCamera() {
    if (ParticlesCamera) {
        ParticlesCamera->setActive(false);
    }
}

// --- reward callbacks for pages ---

AdManager::RewardVideoCallback callbackWhileAlive(engine::Component& page, std::function<void(bool)> callback) {
    // The wrapper is itself a non-empty function even when the page is gone or the inner callback
    // is empty. VideoWatchedSuccessfully() therefore calls it and does not fall back to
    // CallbacksController, so nobody is paid for a page that has disappeared.
    return [owner = engine::Ref<engine::Component>(&page), callback = std::move(callback)](bool isRewarded) {
        if (owner && callback) {
            callback(isRewarded);
        }
    };
}

// When no video can be requested the callback is dropped, not called with false, both here and in
// the manager's own refusals. A page must not wait for an answer before it becomes usable again.
void showRewardVideo(std::function<void(bool)> callback) {
    if (!AdManager::instance) {
        LogSystem::Log("rewarded video asked for without an AdManager");
        ToastHandler::Show(AdManager::kVideoNotAvailable);
        return;
    }
    AdManager::instance->ShowRewardVideoWithCallback(std::move(callback));
}

}  // namespace game
