#pragma once
// The one place where the game decides about adverts and engagement pop-ups. It lives on the launch scene's
// persistent object and is reached through `instance`.
//
// - Launch: counts it in "SessionCount", shows the loading overlay and opens the menu scene after the wait.
// - Pages report themselves to RunActions(PageType, level, score): the banner wish and the pop-up that opens.
// - Game actions report to RunActions(Actiontype): an interstitial, at most one per AdDelay seconds of the
//   scaled game clock.
// - Every rewarded video goes through ShowRewardVideoWithCallback: the callback learns once, when the video
//   closes, whether it reached its reward point; the caller pays inside it and only for true. One video at a
//   time.
//
// The remote configuration (XMLReader) writes the public values below; each launch starts from the built-in
// defaults that the launch scene sets. Pictures are held as the names of run-time pictures ("picture:N"; empty
// for none), which an interface Image shows by name.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct EnumInfo;
template <class E>
struct EnumTraits;
}  // namespace engine

namespace game {

class AdManager : public engine::Component {
public:
    enum class PageType : int32_t { Menu, LvlSelection, Upgrade, InGame, LCPage, LFPage, Pause, Settings, Store };
    enum class Actiontype : int32_t {
        Launch_Ad,
        Menu_Play,
        LvlSelection_Play,
        Upgrade_Play,
        Lvl_Win,
        Lvl_Fail,
        Pause_Home,
        LC_Next
    };
    enum class RewardType : int32_t { WelcomeGift, Coins, DoubleCoins, Resume, WatchVideoAgain, Gift };
    enum class RewardDescType : int32_t { WelcomeGift, WatchVideo, Sharing, Rating, Notification, Gift, Other };
    enum class GameCategory : int32_t { Driving, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
    using RewardVideoCallback = std::function<void(bool isRewarded)>;

    static constexpr const char* kVideoNotAvailable = "Video ad not available please check later";
    static constexpr size_t kInterstitialPages = 7;
    static constexpr size_t kBannerPages = 9;

    static engine::Ref<AdManager> instance;

    // --- where the documents come from (addresses relative to the maker's file host, or absolute) ---
    std::string AllCommonUrl = "allcomman.xml";
    GameCategory Game_Category = GameCategory::Action;
    std::string MenuAdUrl;  // chosen on creation from Game_Category

    // --- pop-ups by level number ---
    std::vector<int32_t> RatingPopInLevels;
    std::vector<int32_t> SharingPopInLevels;
    std::vector<int32_t> GiftPopInLevels;  // emptied on creation
    std::vector<int32_t> GiftBoxCoinsList;
    std::vector<int32_t> WatchToUnlockPopList_LC;  // emptied on creation
    std::vector<int32_t> WatchToUnlockPopList_LF;  // emptied on creation

    // --- interstitials ---
    int32_t AdDelay = 90;  // seconds of the game clock between two interstitial attempts
    float LastAdShownTime = -90.0f;  // game-clock time of the last attempt; minus AdDelay on creation
    std::array<int32_t, kInterstitialPages> AdInPages{0, 0, 0, 0, 1, 1, 1};
    std::array<int32_t, kBannerPages> BannerAdInPages{};
    bool Interstitial_Launch_Ad = false;
    bool Interstitial_Menu_Play = false;
    bool Interstitial_LvlSelection_Play = false;
    bool Interstitial_Upgrade_Play = false;
    bool Interstitial_Lvl_Win = true;
    bool Interstitial_Lvl_Fail = true;
    bool Interstitial_Pause_Home = true;

    // --- banners (every decision of a launch resolves to hide: IsForceHideBannerAd is set on the first frame) ---
    bool BannerAd_Menu = false;
    bool BannerAd_LvlSelection = false;
    bool BannerAd_Upgrade = false;
    bool BannerAd_InGame = false;
    bool BannerAd_LCPage = false;
    bool BannerAd_LFPage = false;
    bool BannerAd_Pause = false;
    bool BannerAd_Settings = false;
    bool BannerAd_Store = false;
    bool IsForceHideBannerAd = false;

    // --- remote switches ---
    int32_t IsAdsOn = 0;
    int32_t IsMenuAdOn = 0;
    int32_t IsDebugOn = 0;

    // --- cross-promotion ---
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::vector<std::string> MgImgList;  // one picture per image link; empty for a slot without one
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::string ExitAdImgLink;
    std::string ExitAdLinkTo;
    std::string MenuAdTexture;
    std::string ExitAdTexture;

    // --- launch and menu ---
    bool IsMenuLoaded = false;
    bool IsMenuAdShown = false;
    float MenuLoadDelay = 3.0f;  // the launch wait, seconds, when the menu advert image is not there yet
    float menuAdDelay = 1.0f;
    engine::Ref<engine::GameObject> Loading;          // the launch overlay, shown until the menu is up
    engine::Ref<engine::GameObject> ParticlesCamera;  // draws particles over reward pop-ups while one is claimed

    // --- rewards ---
    RewardVideoCallback RewardSuccessEvent;  // the callback of the video on screen
    RewardType VideoRewardType = RewardType::Coins;  // what the fallback receiver pays for a video without callback
    int32_t VideoRewardCoins = 100;
    int32_t WelcomeGiftReward = 500;
    int32_t RewardToWatchAnotherVideo = 0;

    // --- outbound pages (relative to the file host, or absolute) ---
    std::string MoreGamesUrl = "pages/developer.html";
    std::string PrivacyPolicyUrl = "pages/privacy.html";
    std::string YoutubeUrl = "pages/youtube.html";
    std::string TwitterUrl = "pages/twitter.html";
    std::string FacebookUrl = "pages/facebook.html";
    std::string InstagramUrl = "pages/instagram.html";

    // --- advert rotation (feeds only the log lines) ---
    std::vector<int32_t> RotationAdsList{0, 1, 2};
    std::vector<int32_t> RotationVideoAdsList{0, 1, 2};
    std::vector<int32_t> RotationBannerAdsList{1, 2, 3};
    int32_t AdIndexAtRAdsList = -1;
    int32_t AdIndexAtVideoRAdsList = -1;
    int32_t AdIndexAtRBannerAdsList = -1;
    int32_t RotationAdCheckCount = 0;
    int32_t RotationVideoAdCheckCount = 0;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // --- page and action decisions ---
    void RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score);
    void RunActions(Actiontype CurrentAction);
    void ShowAd();
    void RequestAd();
    void CheckNShowBannerAd();
    void hideBannerAd();
    void CheckNDisplayReopenPopups();

    // --- rewarded videos ---
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    /// The adapter's report that the video it started has closed.
    void VideoWatchedSuccessfully(bool isRewarded);

    // --- launch ---
    void LoadFirstScene();
    engine::Coroutine OpenMenuScene(float waitTime, bool IsFromXml);

    // --- used by the remote configuration ---
    bool isWifi_OR_Data_Availble() const;
    void SetInitialAdIndex();
    void SetInterstitalAdInpages();
    void SetBannerAdInpages();

    // --- social and the rest ---
    void ShowToast(const std::string& msg);
    void EnableParticlesCamera();
    void DisableParticlesCamera();
    void FacebookShare(int32_t rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int32_t rewardCoins);
    void TwitterFollow(int32_t rewardCoins);
    void FBLike(int32_t rewardCoins);
    void InstagramFollow(int32_t rewardCoins);
    engine::Coroutine AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc);
    void ShowMoreGames();
    void PrivayPolicyClick();
    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int32_t) {}
    void UnlockAchievements(int32_t) {}
    void RequestRewardVideo() {}

    /// The full address of a setting that may be relative to the maker's file host.
    std::string address(const std::string& url) const;

    static void registerType();

private:
    void onSceneLoaded(int buildIndex);
    void decideMenuPage();
    void CheckAndDisplayRatePopup(int32_t LvlNo);
    void CheckLevelCompletePopups(int32_t LvlNo);
    void CheckLevelFailPopups(int32_t LvlNo);
    void applyBannerWish();
    void follow(const std::string& url, const char* usedKey, int32_t rewardCoins);
    void openLink(const std::string& url);
    void advanceInterstitialCursor();
    void advanceVideoCursor();

    bool IsShowBannerAd = false;  // the current page's banner wish
    int32_t SessionCount = 0;     // launches counted before this one
    int sceneListener_ = -1;
};

/// A reward callback tied to the page that asked for it: once `page` is destroyed it does nothing, so a video
/// that closes after its page went away (a scene load, say) pays nothing and touches nothing.
AdManager::RewardVideoCallback callbackWhileAlive(engine::Component& page, std::function<void(bool)> callback);

/// Offers a rewarded video through the manager when there is one; without one, the "not available" toast.
void showRewardVideo(std::function<void(bool)> callback);

/// The promotion document's path for a category ("PromotionXmls/Action.xml"); empty for a value outside them.
std::string promotionPath(AdManager::GameCategory category);

}  // namespace game

template <>
struct engine::EnumTraits<game::AdManager::PageType> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::AdManager::Actiontype> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::AdManager::RewardType> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::AdManager::RewardDescType> {
    static const EnumInfo& info();
};
template <>
struct engine::EnumTraits<game::AdManager::GameCategory> {
    static const EnumInfo& info();
};
