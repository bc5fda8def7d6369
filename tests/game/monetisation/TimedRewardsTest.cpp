// The daily gift and offline earnings as the menu decision meets them: when each comes due, what it pays by
// each button, once per opening, across a daylight-saving change, and what a damaged or missing stored moment
// does.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/DailyGiftPage.h"
#include "game/monetisation/DateController.h"
#include "game/monetisation/OfflineEarningsPage.h"
#include "game/monetisation/ToastHandler.h"
#include "game/monetisation/WelcomeGiftPage.h"
#include "game/state/StoreManager.h"
#include "tests/game/monetisation/EngagementFixture.h"
#include "tests/platform/BerlinTime.h"

namespace game::testing {
namespace {

using namespace std::chrono;

// Shared ground for the tests below: each moves the clock, calls menuVisit() and looks at which
// pop-up that one decision opened. The coin balance starts at 0 and is kept across rounds of a
// loop, so looping tests compare it with a value read just before the claim.
class TimedRewards : public EngagementFixture {
protected:
    int32_t coins() { return StoreManager::GET_COINS(); }
    std::string amountShown() { return object(std::string(kPopUps) + "OfflineEarnings/PopUp/Amount").getComponent<engine::Text>()->text; }
};

// One launch serves every row. A row only rewrites the two stored moments and moves the clock, so
// a row's result depends on its own span and not on the rows before it.
TEST_F(TimedRewards, AFirstLaunchStartsBothClocksAndEachRewardComesDueAfterItsWait) {
    launch();
    EXPECT_EQ(stored(DateController::kOfflineKey), moment::encode(start()));
    EXPECT_EQ(stored(DateController::kDailyKey), moment::encode(start()));
    using engine::platform::WallSpan;
    struct Case {
        const char* name;
        WallSpan away;  // since the launch
        const char* opens;
        int32_t earnings;
    };
    // Only whole hours count: 3 h 59 min pays 3 x 200 = 600. From 5 h on the amount stays at 1000,
    // so 23 h 59 min pays no more. From 24 h the gift takes the visit instead, and a moment in the
    // future opens nothing.
    const Case cases[] = {
        {"59 min", minutes(59), nullptr, 0},
        {"a clock gone back 48 h", -hours(48), nullptr, 0},
        {"1 h", hours(1), "OfflineEarnings", 200},
        {"3 h 59 min", hours(3) + minutes(59), "OfflineEarnings", 600},
        {"5 h", hours(5), "OfflineEarnings", 1000},
        {"23 h 59 min", hours(23) + minutes(59), "OfflineEarnings", 1000},
        {"exactly 24 h", hours(24), "DailyGift", 0},
        {"30 h", hours(30), "DailyGift", 0},
        {"a year", hours(24 * 365), "DailyGift", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both moments are put back each round because opening a pop-up writes the current time
        // over its own key, which would make the next row's span too short.
        prefs->setString(DateController::kOfflineKey, moment::encode(start()));
        prefs->setString(DateController::kDailyKey, moment::encode(start()));
        clock->setSource(start() + c.away);
        menuVisit();
        EXPECT_EQ(open("DailyGift"), c.opens != nullptr && std::string(c.opens) == "DailyGift");
        EXPECT_EQ(open("OfflineEarnings"), c.opens != nullptr && std::string(c.opens) == "OfflineEarnings");
        if (open("OfflineEarnings")) {
            EXPECT_EQ(OfflineEarningsPage::Instance->earnings(), c.earnings);
            EXPECT_EQ(amountShown(), std::to_string(c.earnings));
            EXPECT_EQ(stored(DateController::kOfflineKey), moment::encode(start() + c.away)) << "restarted";
        }
        // Both pages are closed whichever one opened, so the next row's open() checks cannot see a
        // page left over from this one.
        DailyGiftPage::Instance->Close();
        OfflineEarningsPage::Instance->Close();
    }
}

TEST_F(TimedRewards, EarningsAreWholeHoursTimes200UpTo1000WhateverTheSpan) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The large values guard the order of the arithmetic: 1.77e7 hours x 200 is 3.54e9, more than
    // an int32_t holds, and converting 1e300 or NaN to an integer is undefined in C++. The limits
    // therefore have to be applied while the value is still a double.
    const std::pair<double, int32_t> cases[] = {{0.0, 0},   {0.999, 0},    {1.0, 200},  {3.983, 600},
                                                {4.999, 800}, {5.0, 1000}, {30.0, 1000}, {-48.0, 0},
                                                {1.77e7, 1000}, {1e300, 1000}, {nan, 0}};
    for (const auto& [hours, earnings] : cases) {
        SCOPED_TRACE(hours);
        EXPECT_EQ(OfflineEarningsPage::earningsFor(hours), earnings);
    }
}

TEST_F(TimedRewards, ADaylightSavingChangeNeverCostsAnHour) {
    const engine::platform::testing::BerlinTime berlin;
    // 01:30 CET on the night the clocks go forward; 3 h 59 min later it is 06:29 CEST on the wall.
    const auto night = engine::platform::WallTime(sys_days(year(2027) / 3 / 28)) + minutes(30);
    clock->setSource(night);
    launch();
    clock->setSource(night + hours(3) + minutes(59));
    menuVisit();
    ASSERT_TRUE(open("OfflineEarnings"));
    // Taken from the clocks on the wall, the span would be 4 h 59 min and pay 800. The time that
    // really passed is 3 h 59 min, which pays 600.
    EXPECT_EQ(OfflineEarningsPage::Instance->earnings(), 600);
}

// After 24 h both rewards are due, but one visit opens only one of them and the gift goes first.
// The earnings' clock is left alone meanwhile, so the next visit still finds the whole day and
// pays the full 1000.
TEST_F(TimedRewards, AtExactlyADayTheGiftOpensAndTheEarningsFollowAtTheNextVisit) {
    launch();
    clock->setSource(start() + hours(24));
    menuVisit();
    ASSERT_TRUE(open("DailyGift"));
    EXPECT_FALSE(open("OfflineEarnings"));
    press("DailyGift/PopUp/CloseBtn");
    EXPECT_FALSE(open("DailyGift"));
    menuVisit();
    EXPECT_FALSE(open("DailyGift")) << "its clock restarted when it opened";
    ASSERT_TRUE(open("OfflineEarnings"));
    EXPECT_EQ(OfflineEarningsPage::Instance->earnings(), 1000);
}

TEST_F(TimedRewards, TheDailyGiftPaysOncePerOpeningByEachButton) {
    struct Case {
        const char* name;
        const char* button;
        int videoEnds;  // -1: no video; 0: skipped; 1: watched
        int32_t paid;
        bool closes;
    };
    const Case cases[] = {
        {"claim", "Claim", -1, 1000, true},
        {"a watched video", "ClaimDouble", 1, 2000, true},
        {"a video closed early", "ClaimDouble", 0, 1000, true},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full day is added each round because the gift's clock restarted when the previous
        // round opened it.
        clock->advance(hours(24));
        menuVisit();
        ASSERT_TRUE(open("DailyGift"));
        const int32_t before = coins();
        press(std::string("DailyGift/PopUp/") + c.button);
        // The plain claim has -1 here and shows no video. For the other two rows the reward waits
        // for the video to end, and one frame is run before the balance is read.
        if (c.videoEnds >= 0) {
            ASSERT_TRUE(ads->closeVideo(c.videoEnds == 1));
            world.stepFrames(1);
        }
        EXPECT_TRUE(object(std::string(kPopUps) + "DailyGift/CoinEffect").activeInHierarchy());
        // Both buttons are dead until the page closes, 1.5 s after the claim.
        std::string error;
        // The click's own outcome is ignored, since a refused click is as good as one without
        // effect. The two direct calls that follow bypass the interface, so the page's methods
        // must themselves refuse a second claim, and must not start another video.
        ui().pointerAtPath(std::string(kPopUps) + "DailyGift/PopUp/Claim", engine::PointerAction::Click,
                           engine::Vec2(0.0f), &error);
        world.stepFrames(1);
        DailyGiftPage::Instance->ClaimBtnClick();
        DailyGiftPage::Instance->ClaimVideoBtnClick();
        EXPECT_FALSE(ads->isShowingVideo());
        EXPECT_EQ(coins(), before + c.paid);
        settle();
        EXPECT_FALSE(open("DailyGift"));
    }
}

TEST_F(TimedRewards, OverAFrozenGameThePopUpStillSlidesInAndClosesAfterItsClaim) {
    launch();
    // With a time scale of 0, scaled time stands still. The slide and the delay before closing
    // must run on unscaled time, or the panel would stay off to the left and the page would never
    // close.
    world.time().timeScale = 0.0f;
    clock->setSource(start() + hours(24));
    menuVisit();
    engine::GameObject& panel = object(std::string(kPopUps) + "DailyGift/PopUp");
    EXPECT_NE(panel.getComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f) << "starts off to the left";
    press("DailyGift/PopUp/Claim");
    EXPECT_EQ(panel.getComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f);
    EXPECT_EQ(coins(), 1000);
    settle();
    EXPECT_FALSE(open("DailyGift"));
}

// Asking for a video when none is ready is not a claim: it shows the toast, pays nothing and
// leaves the page open, so the plain claim remains possible.
TEST_F(TimedRewards, WithoutAVideoTheGiftStaysOpenAndClosingUnclaimedPaysNothingButRestartsTheDay) {
    launch();
    ads->ready = false;
    clock->setSource(start() + hours(25));
    menuVisit();
    press("DailyGift/PopUp/ClaimDouble");
    EXPECT_EQ(ToastHandler::LastToast, "Video ad not available please check later");
    EXPECT_TRUE(open("DailyGift"));
    EXPECT_EQ(coins(), 0);
    press("DailyGift/PopUp/CloseBtn");
    EXPECT_EQ(coins(), 0);
    // The stored moment is that of the opening, 25 h after the launch. Closing without a claim
    // does not put the old one back, so the next gift is a full day away.
    EXPECT_EQ(stored(DateController::kDailyKey), moment::encode(start() + hours(25)));
}

TEST_F(TimedRewards, OfflineEarningsPayTheSameOnceWhateverTheVideoDid) {
    launch();
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        // Each round is 3 h 59 min after the last opening, so both pay 3 x 200 = 600. The two
        // rounds add up to 7 h 58 min, well short of the 24 h at which the gift would take the
        // visit.
        clock->advance(hours(3) + minutes(59));
        menuVisit();
        ASSERT_TRUE(open("OfflineEarnings"));
        const int32_t before = coins();
        press("OfflineEarnings/PopUp/ClaimDouble");
        ASSERT_TRUE(ads->closeVideo(watched));
        world.stepFrames(1);
        // A second claim while the page is still closing must add nothing to the 600.
        OfflineEarningsPage::Instance->ClaimBtnClick();
        EXPECT_EQ(coins(), before + 600);
        settle();
        EXPECT_FALSE(open("OfflineEarnings"));
    }
}

TEST_F(TimedRewards, AStoredMomentThatCannotBeReadCountsAsNowAndIsWrittenAgainAtOnce) {
    for (const char* text : {"garbage", "", "1e9", "9223372036854775807", "-4611686018427387905", "an int"}) {
        SCOPED_TRACE(text);
        prefs->deleteAll();
        // The offline moment is sound and 30 h old. That the earnings open shows that a damaged
        // daily moment neither counts as due nor disturbs the other key.
        prefs->setString(DateController::kOfflineKey, moment::encode(start()));
        // This row stores a value of another type under the key, rather than text that cannot be
        // read.
        if (std::string(text) == "an int") {
            prefs->setInt(DateController::kDailyKey, 7);
        } else {
            prefs->setString(DateController::kDailyKey, text);
        }
        clock->setSource(start() + hours(30));
        clock->set(start() + hours(30));
        launch();
        menuVisit();
        EXPECT_FALSE(open("DailyGift"));
        EXPECT_TRUE(open("OfflineEarnings"));
        EXPECT_EQ(stored(DateController::kDailyKey), moment::encode(start() + hours(30)));
        OfflineEarningsPage::Instance->Close();
        clock->advance(hours(24));
        menuVisit();
        EXPECT_TRUE(open("DailyGift")) << "due after the usual wait";
        // The loop launches again for each text, so this round's manager is destroyed at once
        // rather than left beside the next one.
        world.destroyImmediate(AdManager::instance->gameObject());
    }
}

TEST_F(TimedRewards, EachMissingKeyIsWrittenOnItsOwn) {
    const auto earlier = moment::encode(start() - hours(2));
    prefs->setString(DateController::kOfflineKey, earlier);  // the daily key alone is missing
    launch();
    EXPECT_EQ(stored(DateController::kOfflineKey), earlier);
    EXPECT_EQ(stored(DateController::kDailyKey), moment::encode(start()));
    // By now the offline moment is 26 h old and due as well, but the gift still comes first.
    clock->advance(hours(24));
    menuVisit();
    EXPECT_TRUE(open("DailyGift"));
}

TEST_F(TimedRewards, TheWelcomeGiftPaysTheConfiguredRewardOnce) {
    launch();
    WelcomeGiftPage::instance->Open();
    EXPECT_TRUE(open("WelcomeGift"));
    press("WelcomeGift/PopUp/ClaimBtn");
    EXPECT_EQ(coins(), AdManager::instance->WelcomeGiftReward);
    EXPECT_FALSE(open("WelcomeGift"));
    WelcomeGiftPage::instance->Open();
    // The direct call tries to claim again after a second Open(). The balance must stay at one
    // reward.
    WelcomeGiftPage::instance->claimBtnClick();
    EXPECT_EQ(coins(), AdManager::instance->WelcomeGiftReward);
}

}  // namespace
}  // namespace game::testing
