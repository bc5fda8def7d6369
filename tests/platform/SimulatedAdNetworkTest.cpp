// The simulated advert network: fill, one video at a time, the countdown to the reward point, and how each way
// of ending a video reports the reward.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/AdNetworkDouble.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/SimulatedAdNetwork.h"

namespace engine::platform {
namespace {

class SimulatedAds : public ::testing::Test {
protected:
    // Shows a video whose close is recorded in `results`.
    bool show() {
        return ads.showRewardedVideo([this](bool rewarded) { results.push_back(rewarded); });
    }

    MainThreadQueue queue;
    SimulatedAdNetwork ads{queue};
    std::vector<bool> results;
};

TEST_F(SimulatedAds, NoFillShowsNothingAndNeverReports) {
    ads.setVideoFill(false);
    EXPECT_FALSE(ads.isRewardedVideoReady());
    EXPECT_FALSE(show());
    EXPECT_FALSE(ads.isShowingVideo());
    EXPECT_FALSE(ads.finish());
    queue.drain();
    EXPECT_TRUE(results.empty());
}

TEST_F(SimulatedAds, OneVideoAtATime) {
    ASSERT_TRUE(show());
    EXPECT_FALSE(ads.isRewardedVideoReady());
    EXPECT_FALSE(show()) << "a second video while one is on screen";
    ASSERT_TRUE(ads.finish());
    queue.drain();
    EXPECT_EQ(results, (std::vector<bool>{true})) << "the refused request must not have replaced the first";
    EXPECT_TRUE(ads.isRewardedVideoReady());
}

struct Ending {
    const char* name;
    float watched;  // seconds of countdown before the ending
    bool (SimulatedAdNetwork::*end)();
    bool rewarded;
};

TEST_F(SimulatedAds, EachEndingReportsWhetherTheRewardPointWasReached) {
    const float full = SimulatedAdNetwork::kVideoSeconds;
    const Ending endings[] = {
        {"finish at once", 0.0f, &SimulatedAdNetwork::finish, true},
        {"skip at once", 0.0f, &SimulatedAdNetwork::skip, false},
        {"skip a moment before the end", full - 0.01f, &SimulatedAdNetwork::skip, false},
        {"close before the end", 1.0f, &SimulatedAdNetwork::close, false},
        {"close after the countdown", full, &SimulatedAdNetwork::close, true},
        {"skip after the countdown", full + 3.0f, &SimulatedAdNetwork::skip, true},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        results.clear();
        ASSERT_TRUE(show());
        ads.advance(e.watched);
        EXPECT_EQ(ads.rewardReached(), e.watched >= full);
        ASSERT_TRUE((ads.*e.end)());
        EXPECT_TRUE(results.empty()) << "reported through the queue, not from inside the call";
        EXPECT_EQ(queue.drain(), 1u);
        EXPECT_EQ(results, (std::vector<bool>{e.rewarded}));
        EXPECT_FALSE((ads.*e.end)()) << "a closed video ends once";
        EXPECT_EQ(queue.drain(), 0u);
    }
}

TEST_F(SimulatedAds, TheCountdownRunsOnlyWhileAVideoIsShown) {
    ads.advance(100.0f);
    ASSERT_TRUE(show());
    EXPECT_FLOAT_EQ(ads.secondsLeft(), SimulatedAdNetwork::kVideoSeconds) << "time before the video counts for nothing";
    ads.advance(2.0f);
    EXPECT_FLOAT_EQ(ads.secondsLeft(), SimulatedAdNetwork::kVideoSeconds - 2.0f);
    ads.advance(-5.0f);
    EXPECT_FLOAT_EQ(ads.secondsLeft(), SimulatedAdNetwork::kVideoSeconds - 2.0f);
    ads.advance(10.0f);
    EXPECT_EQ(ads.secondsLeft(), 0.0f);
    EXPECT_TRUE(ads.rewardReached());
    ASSERT_TRUE(ads.close());
    ASSERT_TRUE(show());
    EXPECT_FALSE(ads.rewardReached()) << "a new video starts its own countdown";
}

TEST(AdNetworkDouble, CountsRequestsAndClosesAsTold) {
    MainThreadQueue queue;
    AdNetworkDouble ads(queue);
    std::optional<bool> result;
    ads.ready = false;
    EXPECT_FALSE(ads.showRewardedVideo([&](bool r) { result = r; }));
    ads.ready = true;
    EXPECT_TRUE(ads.showRewardedVideo([&](bool r) { result = r; }));
    EXPECT_FALSE(ads.showRewardedVideo([&](bool) { FAIL() << "refused request called back"; }));
    EXPECT_EQ(ads.videoRequests, 3);
    EXPECT_TRUE(ads.closeVideo(false));
    EXPECT_FALSE(ads.closeVideo(true));
    queue.drain();
    EXPECT_EQ(result, std::optional<bool>(false));
}

}  // namespace
}  // namespace engine::platform
