// Rewarded videos from the page's offer to its callback: the callback hears once, on the frame after the close,
// whether the reward notice came first; a request that cannot be served shows the toast and never calls back;
// one close is reported per video the adapter started, so stray notices pay nobody; the fallback receiver pays
// only for a watched video; a callback whose page has gone does nothing.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/monetisation/ToastHandler.h"
#include "game/state/StoreManager.h"
#include "tests/game/monetisation/AdvertsFixture.h"

namespace game::testing {
namespace {

// Compared word for word with the last toast, so a change to the wording in the game has to be
// made here too.
constexpr const char* kNotAvailable = "Video ad not available please check later";

// The fixture's recorder() hands out callbacks that append their outcome to results, so the vector
// shows both how often a callback ran and with which value.
class RewardVideos : public AdvertsFixture {};

// A page that offers a video.
class OfferPage : public engine::Component {};

// Closing the video and stepping the world are checked apart: after closeVideo returns nothing has
// been heard yet, and one frame later exactly one outcome has. Page code therefore runs from the
// game's frame, not from inside the network's notice.
TEST_F(RewardVideos, TheCallbackHearsOnceOnTheFrameAfterTheCloseWhetherTheRewardCameFirst) {
    EXPECT_EQ(AdManager::instance.get(), manager);
    for (const bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded);
        results.clear();
        manager->ShowRewardVideoWithCallback(recorder());
        ASSERT_TRUE(ads->isShowingVideo());
        world.stepFrames(3);
        EXPECT_TRUE(results.empty()) << "nothing before the video closes";
        ASSERT_TRUE(ads->closeVideo(rewarded));
        EXPECT_TRUE(results.empty()) << "not from inside the network's call";
        world.stepFrames(1);
        EXPECT_EQ(results, (std::vector<bool>{rewarded}));
        // An event left set would be called again by the next video that closes, paying a page
        // that did not ask for it.
        EXPECT_FALSE(manager->RewardSuccessEvent) << "dropped once called";
    }
    EXPECT_EQ(ToastHandler::LastToast, "");
}

// Each row follows a real request with notices that belong to no running video. What counts is the
// number of outcomes heard, the dropped line in the log and an unchanged balance.
TEST_F(RewardVideos, StrayNoticesAreDroppedAndNeverPay) {
    const int32_t coins = StoreManager::GET_COINS();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // that captured would not convert.
        void (*noticesAfterTheShow)(engine::platform::AdNetworkDouble&);
        std::vector<bool> heard;
    };
    // In the second row the video was skipped, so the reward arriving after its close must not
    // turn the outcome into true. In the third the show failed, so no video ever ran and the
    // callback hears nothing, not even false.
    const Case cases[] = {
        {"a second close of the same video",
         [](engine::platform::AdNetworkDouble& a) {
             a.closeVideo(true);
             a.strayClose();
         },
         {true}},
        {"a reward after the close",
         [](engine::platform::AdNetworkDouble& a) {
             a.closeVideo(false);
             a.strayReward();
             a.strayClose();
         },
         {false}},
        {"a close after a failed show",
         [](engine::platform::AdNetworkDouble& a) {
             a.videoShowFailed();
             a.strayReward();
             a.strayClose();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        // Clears the capture so the dropped line found below belongs to this row and not to an
        // earlier one.
        engine::Log::clearCaptured();
        manager->ShowRewardVideoWithCallback(recorder());
        c.noticesAfterTheShow(*ads);
        world.stepFrames(2);
        EXPECT_EQ(results, c.heard);
        EXPECT_TRUE(engine::Log::contains("without a video shown, dropped"));
        // Keeps a callback that was never called, as after the failed show, from reaching the next
        // row.
        manager->RewardSuccessEvent = nullptr;
    }
    EXPECT_EQ(StoreManager::GET_COINS(), coins) << "the fallback receiver paid nothing for the strays";
}

// A refusal is told by the toast alone. The page gets no false, so it must not wait for its
// callback to carry on.
TEST_F(RewardVideos, ARequestThatCannotBeServedShowsTheToastAndNeverCallsBack) {
    struct Case {
        const char* name;
        bool fill;
        bool videoOnScreen;
    };
    for (const Case c : {Case{"no fill", false, false}, Case{"a video already showing", true, true}}) {
        SCOPED_TRACE(c.name);
        ToastHandler::LastToast.clear();
        ads->ready = c.fill;
        // Gathers the outcome for the page whose video is on screen, apart from results, which
        // belongs to the refused request.
        std::vector<bool> first;
        if (c.videoOnScreen) {
            manager->ShowRewardVideoWithCallback([&first](bool r) { first.push_back(r); });
        }
        manager->ShowRewardVideoWithCallback(recorder());
        EXPECT_EQ(ToastHandler::LastToast, kNotAvailable);
        if (c.videoOnScreen) {
            // Closed as watched, since this is where a refused request that had replaced the
            // stored callback would collect the other page's reward.
            ASSERT_TRUE(ads->closeVideo(true));
        }
        world.stepFrames(2);
        EXPECT_TRUE(results.empty()) << "the refused callback is never called";
        if (c.videoOnScreen) {
            EXPECT_EQ(first, (std::vector<bool>{true})) << "the video on screen still pays its own caller";
        }
    }
}

TEST_F(RewardVideos, WithoutAnAdManagerTheOfferShowsTheToast) {
    // Destroyed at once rather than at the end of a frame, so the instance already reads as empty
    // on the next line. The manager pointer must not be used after this.
    world.destroyImmediate(manager->gameObject());
    ASSERT_FALSE(AdManager::instance);
    showRewardVideo(recorder());
    EXPECT_EQ(ToastHandler::LastToast, kNotAvailable);
    // The toast has to come without the network being asked, because no manager is left to receive
    // the outcome.
    EXPECT_EQ(ads->videoRequests, 0);
    world.stepFrames(2);
    EXPECT_TRUE(results.empty());
}

// The callback is tied to a component of the page. The video is watched to its end, so if the
// wrapper still ran the callback, paid would become true.
TEST_F(RewardVideos, ACallbackWhosePageIsGoneDoesNothing) {
    engine::GameObject& page = world.createObject("ResumePage");
    auto* owner = page.addComponent<OfferPage>();
    bool paid = false;
    showRewardVideo(callbackWhileAlive(*owner, [&paid](bool rewarded) { paid = rewarded; }));
    ASSERT_TRUE(ads->isShowingVideo());
    world.destroy(page);
    // Lets the page's destruction take effect before the video closes; the order is what the test
    // is about.
    world.stepFrames(1);
    ASSERT_TRUE(ads->closeVideo(true));
    world.stepFrames(1);
    EXPECT_FALSE(paid);
}

// With no callback set, the manager's own receiver answers by VideoRewardType. Of these rows only
// a watched video of type Coins changes the balance, by VideoRewardCoins; DoubleCoins and Resume
// just write a log line.
TEST_F(RewardVideos, TheFallbackReceiverPaysByTheRewardTypeAndOnlyForAWatchedVideo) {
    struct Case {
        AdManager::RewardType type;
        bool rewarded;
        int32_t paid;
        // A null here means the log is not checked, not that it must stay silent.
        const char* line;
    };
    const Case cases[] = {
        {AdManager::RewardType::Coins, true, 100, "------ Give coins as reward"},
        {AdManager::RewardType::Coins, false, 0, nullptr},
        {AdManager::RewardType::DoubleCoins, true, 0, "----- Give Double coins as reward"},
        {AdManager::RewardType::Resume, true, 0, "----- Resume Game play"},
        {AdManager::RewardType::Gift, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Log::clearCaptured();
        manager->VideoRewardType = c.type;
        manager->VideoRewardCoins = 100;
        // The balance carries over between rows, so each payment is measured as a difference:
        // after the first row's 100 coins, the second must add 0.
        const int32_t before = StoreManager::GET_COINS();
        // A callback left set would take the outcome in place of the fallback receiver.
        manager->RewardSuccessEvent = nullptr;
        ads->ready = true;
        ASSERT_TRUE(ads->isRewardedVideoReady());
        controller->ShowNetworkRewardedVideo();  // a video no page asked for
        ASSERT_TRUE(ads->closeVideo(c.rewarded));
        world.stepFrames(1);
        EXPECT_EQ(StoreManager::GET_COINS() - before, c.paid);
        if (c.line != nullptr) {
            EXPECT_TRUE(engine::Log::contains(c.line));
        }
    }
}

// The notice arrives while nobody is there to receive it. The close must still go through on the
// network's side, with the callback lost along with its manager.
TEST_F(RewardVideos, AVideoClosingAfterTheManagerWentAwayTouchesNothing) {
    manager->ShowRewardVideoWithCallback(recorder());
    world.destroyImmediate(manager->gameObject());
    ASSERT_TRUE(ads->closeVideo(true));
    world.stepFrames(1);
    EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace game::testing
