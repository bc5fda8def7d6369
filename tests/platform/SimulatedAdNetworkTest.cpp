// The simulated advert network: loads that take their latency and fill by kind, a video pool that refills
// itself, the interstitial's close button after a second, the video's reward point at its end, notifications only
// through the main-thread queue, offline failures, and the world suspended under a full-screen advert.

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/AdNetworkDouble.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "tests/platform/AdTestListener.h"

namespace engine::platform {
namespace {

// Drives the simulated advert network by hand: ads.advance moves its clock through load latency
// and video time, and queue.drain delivers the notifications, so a test must drain before it reads
// what the listener heard. State queries such as isRewardedVideoReady answer without a drain. The
// SimulatedAds fixture holds the network alone, while Suspension puts one inside a World with the
// Platform system, where stepping frames moves the advert's clock and a pause listener records
// each stop and resume.
constexpr float kLatency = 0.5f;

class SimulatedAds : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        ads.setListener(&heard);
        ads.setLoadLatency(kLatency);
    }
    // heard is declared after ads and so is destroyed first. Detaching it here means ads does not
    // hold a pointer to a dead listener.
    void TearDown() override { ads.setListener(nullptr); }
    // Leaves the network with its video pool filled and the notification for that already
    // delivered. The ASSERT returns from this helper only, so a failed initialise is reported but
    // the calling test still goes on.
    void started() {
        ASSERT_TRUE(ads.initialise("a key"));
        ads.advance(kLatency);
        queue.drain();
    }

    MainThreadQueue queue;
    // Built from queue, so it must stay declared after it.
    SimulatedAdNetwork ads{queue};
    test::AdTestListener heard;
};

TEST_F(SimulatedAds, NothingFillsWithoutAKeyAndVideosLoadByThemselvesWithOne) {
    EXPECT_FALSE(ads.initialise(""));
    ads.advance(kLatency);
    EXPECT_FALSE(ads.isRewardedVideoReady());
    ads.loadInterstitial();
    ads.advance(kLatency);
    queue.drain();
    EXPECT_TRUE(heard.has("interstitial load failed: not initialised"));

    // Drops the failure heard above, so the emptiness check below sees only what this second
    // initialise causes.
    heard.heard.clear();
    ASSERT_TRUE(ads.initialise("a key"));
    ads.advance(kLatency * 0.5f);
    EXPECT_FALSE(ads.isRewardedVideoReady()) << "a load takes its latency";
    ads.advance(kLatency * 0.5f);
    EXPECT_TRUE(ads.isRewardedVideoReady());
    EXPECT_TRUE(heard.heard.empty()) << "notifications wait for the main thread's queue";
    queue.drain();
    EXPECT_TRUE(heard.has("video available"));
}

TEST_F(SimulatedAds, FillPerKindOnOffOrASeededChance) {
    started();
    struct Case {
        const char* name;
        float chance;
        int fills;  // of 200 interstitial loads
    };
    for (const Case c : {Case{"on", 1.0f, 200}, Case{"off", 0.0f, 0}}) {
        SCOPED_TRACE(c.name);
        ads.setFill(AdKind::Interstitial, AdFill{c.chance});
        int fills = 0;
        for (int i = 0; i < 200; ++i) {
            ads.loadInterstitial();
            ads.advance(kLatency);
            fills += ads.isInterstitialReady() ? 1 : 0;
            // Showing and closing uses up the advert, so the next round has to load its own. Left
            // in place, one fill could be counted again in later rounds.
            if (ads.isInterstitialReady()) {
                ads.showInterstitial();
                ads.close();
            }
        }
        EXPECT_EQ(fills, c.fills);
    }
    // A chance draws from the engine's seeded generator: the same seed, the same run of fills.
    auto runOfFills = [this](uint32_t seed) {
        // The generator is shared, so each run reseeds it first. Two runs with seed 7 then start
        // from the same draw.
        Random::seed(seed);
        ads.setFill(AdKind::Interstitial, AdFill{0.5f});
        std::string run;
        for (int i = 0; i < 64; ++i) {
            ads.loadInterstitial();
            ads.advance(kLatency);
            run += ads.isInterstitialReady() ? '1' : '0';
            if (ads.isInterstitialReady()) {
                ads.showInterstitial();
                ads.close();
            }
        }
        return run;
    };
    const std::string first = runOfFills(7);
    EXPECT_EQ(runOfFills(7), first);
    // Both digits must turn up in the 64 loads; a chance that acted as plain on or off would also
    // repeat itself and pass the comparison above.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(SimulatedAds, LoadsFailWhileOfflineWithTrackingOn) {
    bool online = false;
    // The probe captures online by reference, so setting it to true further down changes what the
    // later load sees without a new probe.
    ads.setOnlineProbe([&online] { return online; });
    ads.setNetworkTracking(true);
    ASSERT_TRUE(ads.initialise("a key"));
    ads.loadInterstitial();
    ads.loadBanner();
    ads.advance(kLatency);
    queue.drain();
    EXPECT_FALSE(ads.isRewardedVideoReady());
    EXPECT_TRUE(heard.has("interstitial load failed: no network"));
    EXPECT_TRUE(heard.has("banner load failed: no network"));
    online = true;
    ads.loadInterstitial();
    ads.advance(kLatency);
    EXPECT_TRUE(ads.isInterstitialReady());
}

TEST_F(SimulatedAds, TheVideoRewardsAtItsEndAndClosingEarlierIsASkip) {
    started();
    struct Case {
        const char* name;
        float watched;
        // Names the call that ends the show, so that skip, close and finish all go through the
        // same steps below.
        bool (SimulatedAdNetwork::*end)();
        bool rewarded;
    };
    // The pairs sit on both sides of the reward point: 4.9 s watched gives no reward, 5 s does.
    // finish rewards even with nothing watched.
    const Case cases[] = {
        {"skip at 4.9 s", 4.9f, &SimulatedAdNetwork::skip, false},
        {"close at 2 s", 2.0f, &SimulatedAdNetwork::close, false},
        {"close after 5 s", 5.0f, &SimulatedAdNetwork::close, true},
        {"finish at once", 0.0f, &SimulatedAdNetwork::finish, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.videoResults.clear();
        ads.advance(kLatency);  // the pool refills after every show
        ASSERT_TRUE(ads.isRewardedVideoReady());
        ads.showRewardedVideo();
        ASSERT_TRUE(ads.isShowingVideo());
        EXPECT_FALSE(ads.isRewardedVideoReady()) << "one video at a time";
        ads.advance(c.watched);
        // The clock counts down from the full length, so 2 s watched leaves kVideoSeconds - 2.
        EXPECT_NEAR(ads.secondsLeft(), SimulatedAdNetwork::kVideoSeconds - c.watched, 1e-4f);
        ASSERT_TRUE((ads.*c.end)());
        EXPECT_FALSE(ads.isShowingVideo());
        queue.drain();
        // The whole list is compared, so a second result for the same show would fail as well as a
        // wrong one.
        EXPECT_EQ(heard.videoResults, (std::vector<bool>{c.rewarded}));
    }
}

TEST_F(SimulatedAds, AutoCompleteClosesTheInterstitialAtItsCloseButtonAndTheVideoAtItsRewardPoint) {
    started();
    ads.setAutoComplete(true);
    ads.loadInterstitial();
    ads.advance(kLatency);
    ads.showInterstitial();
    // Stopping 0.1 s short and then adding the rest shows that reaching the threshold is what
    // closes the advert, not merely time passing.
    ads.advance(SimulatedAdNetwork::kCloseButtonSeconds - 0.1f);
    EXPECT_EQ(ads.showing(), AdShowing::Interstitial);
    ads.advance(0.1f);
    EXPECT_EQ(ads.showing(), AdShowing::None);

    // No load is asked for here, because started() already filled the pool.
    ads.showRewardedVideo();
    ads.advance(SimulatedAdNetwork::kVideoSeconds - 0.1f);
    EXPECT_TRUE(ads.isShowingVideo());
    ads.advance(0.1f);
    EXPECT_FALSE(ads.isShowingVideo());
    queue.drain();
    // The interstitial closed earlier adds no entry; only the video reports a result.
    EXPECT_EQ(heard.videoResults, (std::vector<bool>{true}));
}

TEST_F(SimulatedAds, FailNextAndShowsWithNothingLoaded) {
    started();
    ads.showInterstitial();
    // Applies to one load only: the first loadInterstitial fails, and the second, a latency later,
    // fills.
    ads.failNextLoad();
    ads.loadInterstitial();
    ads.advance(kLatency);
    ads.loadInterstitial();
    ads.advance(kLatency);
    // The pool holds a video from started(), so it is this switch that makes the show fail, with
    // the text used for an empty pool.
    ads.failNextShow();
    ads.showRewardedVideo();
    queue.drain();
    EXPECT_TRUE(heard.has("interstitial show failed: no interstitial ready"));
    EXPECT_TRUE(heard.has("interstitial load failed: load failed"));
    EXPECT_TRUE(ads.isInterstitialReady()) << "only the next load failed";
    EXPECT_TRUE(heard.has("video show failed: no rewarded video available"));
    EXPECT_FALSE(ads.isShowingVideo());
}

TEST_F(SimulatedAds, TheBannerLoadsOnceAndShowsOnlyWhenDisplayed) {
    started();
    ads.loadBanner();
    // Asked again while the first load is still waiting out its latency; the two calls must yield
    // a single notification.
    ads.loadBanner();
    ads.advance(kLatency);
    queue.drain();
    EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "banner loaded"), 1);
    EXPECT_FALSE(ads.bannerVisible());
    ads.displayBanner();
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_TRUE(ads.click());
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_FALSE(ads.click()) << "nothing on screen to click";
    // The click was made while the banner was visible, but its notification stays queued until
    // this drain, after the banner is hidden.
    queue.drain();
    EXPECT_TRUE(heard.has("banner clicked"));
}

TEST_F(SimulatedAds, ANotificationForAListenerThatLeftIsDropped) {
    started();
    ads.loadInterstitial();
    ads.advance(kLatency);
    // started() has already delivered the video notification, which would spoil the emptiness
    // check.
    heard.heard.clear();
    // The load has finished and its notification is queued but not delivered. Detaching now shows
    // that the listener is looked up at delivery, not when the load completes.
    ads.setListener(nullptr);
    queue.drain();
    EXPECT_TRUE(heard.heard.empty());
}

// A component that counts what a frame ran of it, and can put a video on screen from its update (as a page does).
class FrameCounter : public Component {
public:
    // Counts before showing, so the frame that opens the advert is included in updates. Clearing
    // the pointer makes it a single show.
    void update() override {
        ++updates;
        if (showFrom != nullptr) {
            showFrom->showRewardedVideo();
            showFrom = nullptr;
        }
    }
    SimulatedAdNetwork* showFrom = nullptr;
    void fixedUpdate() override { ++physicsSteps; }
    int updates = 0;
    int physicsSteps = 0;
};

class Suspension : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        platform = &world.addSystem<Platform>();
        ads = platform->simulatedAds();
        ads->setLoadLatency(0.0f);
        ASSERT_TRUE(ads->initialise("a key"));
        counter = world.createObject("Counter").addComponent<FrameCounter>();
        pauseListener = platform->addPauseListener([this](bool paused) { pauses.push_back(paused); });
        // With no latency, these frames are enough for the first video to load before a test asks
        // for it.
        world.stepFrames(2);
    }
    World world;
    Platform* platform = nullptr;
    SimulatedAdNetwork* ads = nullptr;
    FrameCounter* counter = nullptr;
    std::vector<bool> pauses;
    int pauseListener = -1;
};

TEST_F(Suspension, AFullScreenAdvertStopsTheWorldFromTheNextFrameAndItsClockStandsStill) {
    counter->showFrom = ads;
    world.stepFrames(1);
    ASSERT_TRUE(ads->isShowingVideo());
    // Taken after the frame that opened the video, since that frame still ran its update. From
    // here the counts must not move until the advert closes.
    const int updates = counter->updates;
    const int steps = counter->physicsSteps;
    const double gameTime = world.time().time;
    const double realTime = world.time().unscaledTime;
    // Thirty frames take about half a second of unscaled time, or 1/60 s each. The checks below
    // therefore want over 0.4 s on the unscaled clock and 0.5 s off the video, with 0.02 s of
    // slack, just over one frame.
    world.stepFrames(30);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(counter->physicsSteps, steps);
    EXPECT_EQ(world.time().time, gameTime) << "the scaled clock stands still";
    EXPECT_GT(world.time().unscaledTime, realTime + 0.4) << "the advert's own clock runs";
    EXPECT_NEAR(ads->secondsLeft(), SimulatedAdNetwork::kVideoSeconds - 0.5f, 0.02f);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    ASSERT_TRUE(ads->finish());
    world.stepFrames(1);
    EXPECT_EQ(counter->updates, updates + 1) << "the frame after the close runs";
    EXPECT_GT(world.time().time, gameTime);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The callback writes to pauses, which is destroyed before world because it is declared later,
    // so it is removed while both still exist.
    platform->removePauseListener(pauseListener);
}

}  // namespace
}  // namespace engine::platform
