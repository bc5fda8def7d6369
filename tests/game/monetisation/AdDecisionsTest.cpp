// The manager's decisions: interstitials on actions within the delay window of the scaled clock, the launch
// advert once, the pop-ups of the level-complete and level-failed pages by level and network, and banners that
// every page decision hides while they are force-hidden, with the adapter's banner states behind them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/state/SavedData.h"
#include "game/state/StoreManager.h"
#include "tests/game/monetisation/AdvertsFixture.h"

namespace game::testing {
namespace {

// Runs the advert manager against a simulated network and reads its decisions from the network's
// counters, the captured log and saved keys. The network's reports reach the controller on a later
// frame, so a frame is stepped after a simulated load, failure or close before its effect is
// checked. Counters run on through a case, which is why checks compare against a value taken just
// before the action. The log must likewise be cleared before a new decision is read from it.
class AdDecisions : public AdvertsFixture {
protected:
    // Goes online and loads one interstitial, so that a case which sees no advert can put it down
    // to the decision and not to an empty network. The base set-up has to run first, since it
    // provides the platform, the network and the manager used here.
    void SetUp() override {
        AdvertsFixture::SetUp();
        platform->reachability().setMode(engine::platform::NetworkMode::Online);
        ads->interstitialLoaded();
        world.stepFrames(1);
    }
    // An interstitial on screen is closed at once (the adapter then asks for the next, which the network fills).
    int shownAfter(AdManager::Actiontype action) {
        // The counter is never reset, so the result is the difference around the action: 1 for a
        // shown advert, 0 for a refused one.
        const int before = ads->interstitialShows;
        manager->RunActions(action);
        const int shown = ads->interstitialShows - before;
        if (ads->closeInterstitial()) {
            world.stepFrames(1);
        }
        // Leaves an interstitial ready whichever way the action went, so calls can follow one
        // another without sharing a result.
        ads->interstitialLoaded();
        world.stepFrames(1);
        return shown;
    }
    // Looks through everything captured since the last clear, so clear the log before the decision
    // being tested or an older pop-up will count.
    bool opened(const std::string& popUp) const { return engine::Log::contains("pop-up " + popUp + " Open"); }
};

TEST_F(AdDecisions, TheDelayWindowRunsOnTheScaledClock) {
    manager->AdDelay = 90;
    // Puts the last show 90 s before zero, so at clock 10 the distance is 100 s, past the 90 s
    // delay.
    manager->LastAdShownTime = -90.0f;
    clockTo(10.0);
    EXPECT_EQ(shownAfter(AdManager::Actiontype::Lvl_Win), 1) << "the first of a launch may show at once";
    const float first = manager->LastAdShownTime;
    clockTo(first + 60.0);
    engine::Log::clearCaptured();
    EXPECT_EQ(shownAfter(AdManager::Actiontype::Lvl_Win), 0);
    EXPECT_TRUE(engine::Log::contains("------- Wait for addelay or Ads Not Activated"));
    world.time().timeScale = 0.0f;  // a pause does not advance it
    // Sixty seconds with the time scale at 0. If they counted, the distance would be 120 s and the
    // next call would show an advert.
    world.stepSeconds(60.0f);
    world.time().timeScale = 1.0f;
    EXPECT_EQ(shownAfter(AdManager::Actiontype::Lvl_Fail), 0);
    // 95 s after the first show, and the refusals in between have not restarted the window.
    clockTo(first + 95.0);
    EXPECT_EQ(shownAfter(AdManager::Actiontype::Lvl_Fail), 1);
}

TEST_F(AdDecisions, AnAttemptWithNothingLoadedStillCountsAndAsksForOne) {
    ASSERT_TRUE(ads->isInterstitialReady());
    ASSERT_EQ(shownAfter(AdManager::Actiontype::Pause_Home), 1);
    manager->AdDelay = 0;
    // Takes away the interstitial that shownAfter left ready, so the next action finds nothing to
    // show.
    ads->interstitialLoadFailed("no fill");
    world.stepFrames(1);
    const int loads = ads->interstitialLoads;
    // Read without a frame between here and the action, so the manager must store exactly this
    // time and an exact comparison holds.
    const float now = static_cast<float>(world.time().time);
    manager->RunActions(AdManager::Actiontype::Pause_Home);
    EXPECT_EQ(ads->interstitialLoads, loads + 1) << "a show with none ready requests one";
    EXPECT_EQ(manager->LastAdShownTime, now) << "and the attempt counts for the delay";
    EXPECT_EQ(controller->RequestInterstitialLoopCheckCount, 1);
}

TEST_F(AdDecisions, EachActionHasItsSwitchAndTheLaunchAdvertIsTriedOnce) {
    manager->AdDelay = 0;
    manager->AdInPages = {1, 0, 1, 0, 0, 1, 0};
    // The list is applied to the separate page switches by this call, so it follows the change to
    // AdInPages.
    manager->SetInterstitalAdInpages();
    struct Case {
        AdManager::Actiontype action;
        int shown;
    };
    // The launch action appears twice: the first attempt shows the advert and uses up its turn, so
    // the second gives 0 although nothing else has changed.
    const Case cases[] = {
        {AdManager::Actiontype::Launch_Ad, 1},     {AdManager::Actiontype::Launch_Ad, 0},
        {AdManager::Actiontype::Menu_Play, 0},     {AdManager::Actiontype::LvlSelection_Play, 1},
        {AdManager::Actiontype::Upgrade_Play, 0},  {AdManager::Actiontype::Lvl_Win, 0},
        {AdManager::Actiontype::Lvl_Fail, 1},      {AdManager::Actiontype::Pause_Home, 0},
        {AdManager::Actiontype::LC_Next, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // Moves the clock on so that, with a delay of 0, the time since the previous attempt
        // cannot decide a row.
        clockTo(world.time().time + 1.0);
        EXPECT_EQ(shownAfter(c.action), c.shown);
    }
    // Turned on later (by the document, say), the launch advert is tried at the next menu load.
    manager->Interstitial_Launch_Ad = true;
    clockTo(world.time().time + 1.0);
    EXPECT_EQ(shownAfter(AdManager::Actiontype::Launch_Ad), 1);
}

TEST_F(AdDecisions, TheLevelCompletePageOffersRateOrShareAndTheGiftBoxOrWatchToUnlock) {
    // Level 3 is in all four lists to show which one wins: rating goes before sharing until the
    // player has rated, and the gift box goes before watch to unlock. Levels 4, 5 and 7 are in one
    // list each.
    manager->RatingPopInLevels = {3, 5};
    manager->SharingPopInLevels = {3, 4};
    manager->GiftPopInLevels = {3, 6};
    manager->GiftBoxCoinsList = {600, 700};
    manager->WatchToUnlockPopList_LC = {3, 6, 7};
    struct Case {
        const char* name;
        int32_t level;
        const char* rated;
        int32_t watched;
        std::vector<std::string> popUps;
    };
    // Level 5 is listed for rating alone, and the saved text must be exactly "false", so "FALSE"
    // opens nothing. Level 7 is offered until the watched key is 1.
    const Case cases[] = {
        {"rate and gift box together", 3, "false", 0, {"RatePage.instance", "GiftBoxPopUp.instance"}},
        {"rated: share instead", 3, "true", 0, {"SharePage.instance", "GiftBoxPopUp.instance"}},
        {"\"FALSE\" is not \"false\"", 5, "FALSE", 0, {}},
        {"watch to unlock", 7, "false", 0, {"WatchToUnlockPopUp.instance"}},
        {"watch to unlock used", 7, "false", 1, {}},
        {"share only", 4, "false", 0, {"SharePage.instance"}},
        {"nothing listed", 9, "false", 0, {}},
    };
    const std::vector<std::string> all = {"RatePage.instance", "SharePage.instance", "GiftBoxPopUp.instance",
                                          "WatchToUnlockPopUp.instance"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved::setString("IsRated", c.rated);
        saved::setInt("UpgradeSingleItemWatch", c.watched);
        engine::Log::clearCaptured();
        manager->RunActions(AdManager::PageType::LCPage, c.level, 0);
        // Goes through all four names, so a pop-up that opens without being wanted fails the row
        // too.
        for (const std::string& popUp : all) {
            const bool wanted = std::find(c.popUps.begin(), c.popUps.end(), popUp) != c.popUps.end();
            EXPECT_EQ(opened(popUp), wanted) << popUp;
        }
    }
}

TEST_F(AdDecisions, AGiftBoxWithoutAmountsAndNoNetworkOfferNothing) {
    manager->GiftPopInLevels = {6};
    manager->WatchToUnlockPopList_LC = {6};
    manager->WatchToUnlockPopList_LF = {6};
    engine::Log::clearCaptured();
    manager->RunActions(AdManager::PageType::LCPage, 6, 0);
    EXPECT_FALSE(opened("GiftBoxPopUp.instance")) << "no amounts: no gift box";
    EXPECT_TRUE(opened("WatchToUnlockPopUp.instance")) << "the level counts as not listed for it";

    platform->reachability().setMode(engine::platform::NetworkMode::Offline);
    manager->RatingPopInLevels = {6};
    // Level 6 now has a rating entry and a gift amount as well, which leaves the lost network as
    // the reason that nothing opens on either page.
    manager->GiftBoxCoinsList = {600};
    engine::Log::clearCaptured();
    manager->RunActions(AdManager::PageType::LCPage, 6, 0);
    manager->RunActions(AdManager::PageType::LFPage, 6, 0);
    EXPECT_FALSE(engine::Log::contains("pop-up ")) << "no network, no pop-ups";

    platform->reachability().setMode(engine::platform::NetworkMode::Online);
    // The value that stopped this offer on the level-complete page; the failed page must open it
    // all the same.
    saved::setInt("UpgradeSingleItemWatch", 1);
    engine::Log::clearCaptured();
    manager->RunActions(AdManager::PageType::LFPage, 6, 0);
    EXPECT_TRUE(opened("WatchToUnlockPopUp.instance")) << "the failed page does not ask about an earlier unlock";
}

TEST_F(AdDecisions, EveryPageHidesTheBannerWhileBannersAreForceHidden) {
    // Switches the banner on for all nine pages, so the hides counted below can come from the
    // force-hide flag alone.
    manager->BannerAdInPages = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    manager->SetBannerAdInpages();
    ASSERT_TRUE(manager->IsForceHideBannerAd) << "set on the manager's first frame";
    ads->bannerLoaded();
    world.stepFrames(1);
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(page);
        // Taken anew for each page, so each decision must hide exactly once; a total at the end
        // could let two hides on one page cover for none on another.
        const int hides = ads->bannerHides;
        manager->RunActions(static_cast<AdManager::PageType>(page), 1, 0);
        EXPECT_EQ(ads->bannerHides, hides + 1);
    }
    EXPECT_EQ(ads->bannerDisplays, 0);
    EXPECT_EQ(ads->bannerLoads, 0);

    manager->IsForceHideBannerAd = false;  // nothing in the game clears it; here the decision below it shows
    manager->RunActions(AdManager::PageType::Store, 1, 0);
    EXPECT_EQ(ads->bannerDisplays, 1);
}

TEST_F(AdDecisions, TheBannerLoadsOnceFailsBackToIdleAndIsDecidedAgainWhenItLoads) {
    manager->IsForceHideBannerAd = false;
    manager->BannerAd_Menu = true;
    EXPECT_FALSE(controller->bannerLoaded());
    controller->ShowNetworkBannerAd();
    controller->ShowNetworkBannerAd();
    EXPECT_EQ(ads->bannerLoads, 1) << "two requests, one load";
    ads->bannerLoadFailed("no fill");
    // Delivers the failure to the controller. Until then the first request still counts as running
    // and a new one would be swallowed, as the second call above was.
    world.stepFrames(1);
    EXPECT_TRUE(controller->mayRequestBanner());
    controller->ShowNetworkBannerAd();
    EXPECT_EQ(ads->bannerLoads, 2) << "a show after a failure loads again";
    manager->IsForceHideBannerAd = true;
    // Taken after the flag is set and before the load is reported, so the one extra hide belongs
    // to the banner's arrival.
    const int hides = ads->bannerHides;
    ads->bannerLoaded();
    world.stepFrames(1);
    EXPECT_TRUE(controller->bannerLoaded());
    EXPECT_EQ(ads->bannerHides, hides + 1) << "a banner that loads while force-hidden is hidden at once";
    EXPECT_EQ(ads->bannerDisplays, 0);
}

TEST_F(AdDecisions, ClosingAnInterstitialAsksForTheNext) {
    manager->AdDelay = 0;
    const int loads = ads->interstitialLoads;
    manager->RunActions(AdManager::Actiontype::Lvl_Win);
    ASSERT_TRUE(ads->closeInterstitial());
    world.stepFrames(1);
    // The show used the advert that was already loaded, so the one extra request comes from the
    // close.
    EXPECT_EQ(ads->interstitialLoads, loads + 1);
}

TEST_F(AdDecisions, FollowsOpenThePageMarkItAndPayTwoSecondsLater) {
    const int32_t coins = StoreManager::GET_COINS();
    // An amount of 0 still opens the page and marks it as used, but pays nothing even after the
    // wait.
    manager->FBLike(0);
    EXPECT_EQ(saved::getString("FacebookUsed"), "true");
    EXPECT_TRUE(platform->urls().wasOpened(manager->address(manager->FacebookUrl)));
    world.stepSeconds(3.0f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    manager->YoutubeSubscribe(100);
    // 1.9 s and then 0.2 s more put the two checks on either side of the two-second payment.
    world.stepSeconds(1.9f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins);
    world.stepSeconds(0.2f);
    EXPECT_EQ(StoreManager::GET_COINS(), coins + 100);
    EXPECT_EQ(saved::getString("YoutubeUsed"), "true");
}

TEST_F(AdDecisions, LinksThatTheOpenerRefusesAreDroppedWithALogLine) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "https://a.example/x y",
                             "market://search?q=x", "ftp://a.example/f"}) {
        SCOPED_TRACE(link);
        manager->PrivacyPolicyUrl = link;
        // Cleared for each link, so the line found below belongs to this one and not to the link
        // before.
        engine::Log::clearCaptured();
        manager->PrivayPolicyClick();
        EXPECT_TRUE(platform->urls().opened().empty());
        EXPECT_TRUE(engine::Log::contains("link not opened"));
    }
}

}  // namespace
}  // namespace game::testing
