// The simulated network's advert on screen: its buttons by the countdown, what a press does, and the picture
// over the game under a private Xvfb.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "frontend/AdvertOverlay.h"
#include "tests/frontend/FrontendFixture.h"

namespace engine::test {
namespace {

// Layout coordinates have y growing upwards from the bottom edge, while rows of a grabbed picture
// count down from the top.
constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;
// Taken from the network itself, so the layouts here use the same length as its countdown.
constexpr float kVideo = platform::SimulatedAdNetwork::kVideoSeconds;

// Matches the whole text exactly, so spacing counts: the two spaces in "SKIP  >>" are part of the
// label.
bool hasLabel(const AdvertPicture& p, const std::string& text) {
    for (const OverlayLabel& l : p.labels) {
        if (l.text == text) {
            return true;
        }
    }
    return false;
}

TEST(AdvertLayout, SkipUntilTheRewardPointThenClose) {
    const AdvertPicture playing = layoutAdvert(2.2f, kVideo, false, kW, kH);
    // The seconds left are rounded up: 2.2 shows as 3.
    EXPECT_TRUE(hasLabel(playing, "Reward in 3 s"));
    EXPECT_TRUE(hasLabel(playing, "SKIP  >>"));
    EXPECT_GT(playing.skipButton.width(), 60.0f);
    // A button that is not on offer is a rectangle of zero width, which is how the tests tell
    // which one shows.
    EXPECT_EQ(playing.closeButton.width(), 0.0f);
    // The corner button stays on screen and clear of the middle of the picture.
    EXPECT_LE(playing.skipButton.max().x, kW);
    EXPECT_LE(playing.skipButton.max().y, kH);
    EXPECT_GT(playing.skipButton.min.x, kW * 0.5f);
    // With y growing upwards, this puts the button in the upper half, and with the check before it
    // in the top right quarter.
    EXPECT_GT(playing.skipButton.min.y, kH * 0.5f);
    EXPECT_EQ(playing.quads.front().rect.size, Vec2(kW, kH)) << "the advert covers the whole screen";

    const AdvertPicture done = layoutAdvert(0.0f, kVideo, true, kW, kH);
    EXPECT_TRUE(hasLabel(done, "CLOSE  X"));
    EXPECT_FALSE(hasLabel(done, "SKIP  >>"));
    EXPECT_EQ(done.skipButton.width(), 0.0f);
    EXPECT_GT(done.closeButton.width(), 60.0f);
}

// Hears how the video on screen ended: closed, after its reward notice or not.
struct VideoEnd : platform::AdNetworkListener {
    void onVideoRewarded() override { rewarded = true; }
    // Copies the flag as it stands at closing, so only a reward notice heard before the close
    // gives true.
    void onVideoClosed() override { result = rewarded; }
    void onInterstitialClicked() override { ++clicks; }
    void onVideoClicked() override { ++clicks; }
    void onInterstitialClosed() override { interstitialClosed = true; }
    bool rewarded = false;
    // Empty until the video closes, then false for no reward and true for a reward, so "still
    // open" and "closed unpaid" stay apart.
    std::optional<bool> result;
    int clicks = 0;
    bool interstitialClosed = false;
};

// Starts each test with a rewarded video just put on screen. Presses go through AdvertOverlay, the
// simulated network changes state, and its notices reach heard when the platform's queue is
// drained.
class AdvertButtons : public ::testing::Test {
protected:
    void SetUp() override {
        platform = &world.addSystem<platform::Platform>();
        ads = platform->simulatedAds();
        ASSERT_NE(ads, nullptr);
        ads->setListener(&heard);
        ASSERT_TRUE(ads->initialise("test-key"));
        // The clock is moved by hand: a video has to finish loading before it can be shown, and
        // this skips exactly the loading time.
        ads->advance(ads->loadLatency());
        ads->showRewardedVideo();
        ASSERT_TRUE(ads->isShowingVideo());
    }
    // heard is declared after world and so is destroyed before it; detaching it here keeps the
    // network from holding a pointer to a dead listener.
    void TearDown() override { ads->setListener(nullptr); }
    // The centre of the corner button as the advert shows it now (skip, or close once the reward is earned).
    Vec2 corner(bool rewardReached) const {
        // Laid out afresh from the network's own countdown. The caller picks the button, and must
        // pass true only once the reward is reached, or the point belongs to a button that is not
        // shown.
        const AdvertPicture p = layoutAdvert(ads->secondsLeft(), kVideo, rewardReached, kW, kH);
        return rewardReached ? p.closeButton.center() : p.skipButton.center();
    }
    World world;
    platform::Platform* platform = nullptr;
    platform::SimulatedAdNetwork* ads = nullptr;
    VideoEnd heard;
};

TEST_F(AdvertButtons, APressAnywhereElseIsAClickThatClosesNothing) {
    // The middle of the screen lies outside the corner button. The result is true because the
    // advert takes the press, even though it stays open.
    EXPECT_TRUE(AdvertOverlay::press(world, Vec2(kW * 0.5f, kH * 0.5f), kW, kH));
    EXPECT_TRUE(ads->isShowingVideo());
    // Notices wait in the queue, so heard is looked at only after draining it.
    platform->queue().drain();
    EXPECT_FALSE(heard.result.has_value());
    EXPECT_EQ(heard.clicks, 1);
}

TEST_F(AdvertButtons, SkipBeforeTheRewardPointPaysNothing) {
    // Leaves one second on the countdown, just short of the reward.
    ads->advance(kVideo - 1.0f);
    EXPECT_TRUE(AdvertOverlay::press(world, corner(false), kW, kH));
    // The advert leaves the screen at once, before the queue delivers the notice of its closing.
    EXPECT_FALSE(ads->isShowingVideo());
    platform->queue().drain();
    // Compared with an optional holding false, since an empty one would mean that no closing was
    // heard.
    EXPECT_EQ(heard.result, std::optional<bool>(false));
    EXPECT_FALSE(AdvertOverlay::press(world, corner(false), kW, kH)) << "no advert: the game gets the press";
}

TEST_F(AdvertButtons, CloseAfterTheCountdownPays) {
    // Running the whole countdown earns the reward but does not close the video; that still takes
    // the press below.
    ads->advance(kVideo);
    ASSERT_TRUE(ads->rewardReached());
    EXPECT_TRUE(AdvertOverlay::press(world, corner(true), kW, kH));
    platform->queue().drain();
    EXPECT_EQ(heard.result, std::optional<bool>(true));
}

TEST_F(AdvertButtons, EscapeSkipsOrClosesByTheCountdown) {
    EXPECT_TRUE(AdvertOverlay::back(world));
    platform->queue().drain();
    EXPECT_EQ(heard.result, std::optional<bool>(false));
    // The first back key already ended the video, so this one is not taken.
    EXPECT_FALSE(AdvertOverlay::back(world));
}

TEST_F(AdvertButtons, TheInterstitialClosesOnlyOnceItsCloseButtonShows) {
    // SetUp left a video on screen, which has to go before the interstitial can be shown.
    ads->skip();
    ads->loadInterstitial();
    ads->advance(ads->loadLatency());
    ads->showInterstitial();
    ASSERT_EQ(ads->showing(), platform::AdShowing::Interstitial);
    const AdvertPicture early = AdvertOverlay::picture(world, kW, kH);
    EXPECT_EQ(early.closeButton.width(), 0.0f) << "no close button in the first second";
    EXPECT_TRUE(AdvertOverlay::back(world)) << "the back key is the advert's";
    EXPECT_EQ(ads->showing(), platform::AdShowing::Interstitial) << "but closes nothing yet";
    // Moves the clock by the network's own delay for the close button, so the test follows if that
    // constant changes.
    ads->advance(platform::SimulatedAdNetwork::kCloseButtonSeconds);
    const AdvertPicture ready = AdvertOverlay::picture(world, kW, kH);
    ASSERT_GT(ready.closeButton.width(), 0.0f);
    EXPECT_TRUE(AdvertOverlay::press(world, ready.closeButton.center(), kW, kH));
    platform->queue().drain();
    EXPECT_TRUE(heard.interstitialClosed);
    EXPECT_EQ(ads->showing(), platform::AdShowing::None);
}

TEST(AdvertLayout, TheBannerIsAStripAtTheBottomCentre) {
    const AdvertPicture strip = layoutBanner(kW, kH);
    ASSERT_FALSE(strip.quads.empty());
    const Rect r = strip.quads.front().rect;
    EXPECT_EQ(r.size, Vec2(320.0f, 50.0f));
    EXPECT_FLOAT_EQ(r.min.y, 0.0f);
    // A strip 320 wide centred on 1280 runs from x = 480 to 800.
    EXPECT_FLOAT_EQ(r.center().x, kW * 0.5f);
}

using AdvertOnScreen = OverlayOnScreen;

TEST_F(AdvertOnScreen, CoversTheGameWithTheAdvertAndItsSkipButton) {
    showGreenGame();
    // One frame has to run after each change, so that the grabbed picture shows it.
    frontend->run(1);
    const Picture game = grab();
    EXPECT_GT(game.at(640, 360).g, 200) << "the game shows while there is no advert";

    auto* ads = platform->simulatedAds();
    ASSERT_TRUE(ads->initialise("test-key"));
    ads->advance(ads->loadLatency());
    ads->showRewardedVideo();
    frontend->run(1);
    const Picture advert = grab();
    // The video has only just started, so the full length stands for the time left.
    const AdvertPicture layout = layoutAdvert(kVideo, kVideo, false, kW, kH);
    const Vec2 skip = layout.skipButton.center();
    // The y is flipped from layout to picture rows. The patch starts 60 pixels left of the
    // button's centre and is 20 wide, so it stays to the left of the middle.
    const Picture::Rgb button = advert.average(static_cast<int>(skip.x) - 60, static_cast<int>(kH - skip.y) - 4, 20, 8);
    EXPECT_GT(button.r + button.g + button.b, 450) << "the light skip button in the top right corner";
    const Picture::Rgb middle = advert.at(640, 360);
    EXPECT_LT(middle.g, 150) << "no green of the game left under the advert";
    EXPECT_GT(advert.distinctColours(), 6) << "a picture, not a flat fill";
    std::string error;
    // A picture is kept only when the variable names a folder.
    if (const char* keep = std::getenv("RIDGESHOT_KEEP_SCREENSHOTS")) {
        frontend->screenshot(std::filesystem::path(keep) / "advert.png", error);
    }
}

TEST_F(AdvertOnScreen, TheInterstitialCoversTheGameAndTheBannerOnlyItsStrip) {
    showGreenGame();
    auto* ads = platform->simulatedAds();
    ASSERT_TRUE(ads->initialise("test-key"));
    ads->loadInterstitial();
    ads->loadBanner();
    // One wait covers both loads, as they were requested together.
    ads->advance(ads->loadLatency());
    ads->showInterstitial();
    frontend->run(1);
    const Picture poster = grab();
    EXPECT_LT(poster.at(40, 40).g, 230) << "the winter sky, not the game's green";
    EXPECT_GT(poster.at(40, 40).b, 150);
    EXPECT_LT(poster.at(640, 700).g, 100) << "the poster's tree line at the bottom";
    // The interstitial covers the whole screen, so it must close before the banner can be seen
    // with the game around it.
    ASSERT_TRUE(ads->close());

    ads->displayBanner();
    frontend->run(1);
    const Picture banner = grab();
    EXPECT_GT(banner.at(640, 360).g, 200) << "the game shows around the banner";
    // Columns 600 to 680 and rows 700 to 712 lie within the banner, which covers columns 480 to
    // 800 and the bottom 50 rows.
    const Picture::Rgb strip = banner.average(600, 700, 80, 12);
    EXPECT_LT(strip.g, 120) << "the strip at the bottom centre";
    // Column 100 is well left of the strip's edge at 480.
    EXPECT_GT(banner.at(100, 710).g, 200) << "only at the centre";
}

}  // namespace
}  // namespace engine::test
