// The console's `ad` commands drive the simulated network of the world they run against, and `expect` and
// `until` read which advert is on screen.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/runtime/Runtime.h"
#include "tests/platform/AdTestListener.h"

namespace engine::platform {
namespace {

// Runs script text through a console bound to its own world while the listener records what the
// network reports. The tests start loads and shows directly on the network; the commands then
// steer or observe them.
class AdCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        platform = &world.addSystem<Platform>();
        ads = platform->simulatedAds();
        // Attached before initialising, so notices caused by the start-up are recorded too.
        ads->setListener(&heard);
        ASSERT_TRUE(ads->initialise("a key"));
        addBuiltinCommands(console);
        addEngineCommands(console);
        world.stepFrames(40);  // the video pool fills
    }
    // The listener is declared after the world and so destroyed before it; detaching it here keeps
    // the network from holding a pointer to a dead object.
    void TearDown() override { ads->setListener(nullptr); }
    // Separate calls share the console and the world, so a fill setting or a showing advert
    // carries over to the next script. Error text also piles up in `err` until a test clears it.
    RunResult run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, "test");
    }

    World world;
    Platform* platform = nullptr;
    SimulatedAdNetwork* ads = nullptr;
    test::AdTestListener heard;
    std::ostringstream out, err;
    Console console{world, out, err};
};

TEST_F(AdCommands, FillTurnsEachKindOnOffOrToAChance) {
    ASSERT_EQ(run("ad fill video off\n"), RunResult::Ok) << err.str();
    EXPECT_FALSE(ads->isRewardedVideoReady());
    // Turning the fill back on is followed by frames, as the pool needs time to load a video
    // again.
    ASSERT_EQ(run("ad fill video on\nframes 40\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(ads->isRewardedVideoReady());
    ASSERT_EQ(run("ad fill interstitial 0.25\nad fill banner off\n"), RunResult::Ok) << err.str();
    EXPECT_FLOAT_EQ(ads->fill(AdKind::Interstitial).chance, 0.25f);
    EXPECT_FLOAT_EQ(ads->fill(AdKind::Banner).chance, 0.0f);
}

TEST_F(AdCommands, FinishSkipAndCloseEndTheVideoOnScreenAndReportNextFrame) {
    struct Case {
        const char* command;
        bool rewarded;
    };
    for (const Case c : {Case{"ad finish", true}, Case{"ad skip", false}, Case{"ad close", false}}) {
        SCOPED_TRACE(c.command);
        // Results of the previous round would break the comparison with a single close below. The
        // 40 frames that follow let the pool replace the video already used.
        heard.videoResults.clear();
        ASSERT_EQ(run("frames 40\n"), RunResult::Ok);
        ads->showRewardedVideo();
        ASSERT_EQ(run("frames 1\nexpect ad showing video\n"), RunResult::Ok) << err.str();
        ASSERT_EQ(run(std::string(c.command) + "\n"), RunResult::Ok) << err.str();
        // The command has ended the video, but the listener must hear of it in the next frame and
        // not from inside the command.
        EXPECT_TRUE(heard.videoResults.empty());
        ASSERT_EQ(run("frames 1\nexpect ad showing none\n"), RunResult::Ok) << err.str();
        EXPECT_EQ(heard.videoResults, (std::vector<bool>{c.rewarded}));
    }
}

TEST_F(AdCommands, AutoOnLetsTheAdvertEndByItselfAndUntilWaitsForIt) {
    ads->loadInterstitial();
    ASSERT_EQ(run("frames 40\n"), RunResult::Ok);
    ads->showInterstitial();
    ASSERT_EQ(run("ad auto on\nexpect ad showing interstitial\nuntil ad showing none within 2\n"), RunResult::Ok)
        << err.str();
    // `until` stops as soon as the advert is gone; one more frame makes sure the close notice has
    // been delivered.
    ASSERT_EQ(run("frames 1\n"), RunResult::Ok);
    EXPECT_TRUE(heard.has("interstitial closed"));
    ads->showRewardedVideo();
    // Ending by itself still takes the video's full length, so a wait of 3 s must run out and
    // report what was on screen instead.
    EXPECT_EQ(run("until ad showing none within 3\n"), RunResult::ExpectationFailed) << "a video lasts 5 s";
    EXPECT_NE(err.str().find("got ad showing video"), std::string::npos) << err.str();
}

TEST_F(AdCommands, ClickAndFailNext) {
    ASSERT_EQ(run("ad fail-next show\n"), RunResult::Ok);
    ads->showRewardedVideo();
    ASSERT_EQ(run("frames 1\nexpect ad showing none\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(heard.has("video show failed: no rewarded video available"));
    // The forced failure is used up by one attempt, so this second show succeeds.
    ads->showRewardedVideo();
    ASSERT_EQ(run("ad click\nframes 1\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(ads->isShowingVideo()) << "a click closes nothing";
    ASSERT_EQ(run("ad close\nad fail-next load\n"), RunResult::Ok);
    ads->loadInterstitial();
    ASSERT_EQ(run("frames 40\n"), RunResult::Ok);
    EXPECT_TRUE(heard.has("interstitial load failed: load failed"));
}

TEST_F(AdCommands, BadLinesStopTheScriptWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
        RunResult result;
    };
    // A line that cannot be understood or carried out is a bad script; a well-formed expectation
    // that turns out false is a failed expectation. The last case is the one of the second kind.
    const Case cases[] = {
        {"ad finish", "no video advert is showing", RunResult::BadScript},
        {"ad skip", "no video advert is showing", RunResult::BadScript},
        {"ad close", "no advert is showing", RunResult::BadScript},
        {"ad fill video maybe", "maybe", RunResult::BadScript},
        {"ad fill video 1.5", "a probability from 0 to 1", RunResult::BadScript},
        {"ad fill popup on", "expected interstitial, video or banner", RunResult::BadScript},
        {"ad auto sometimes", "ad auto on|off", RunResult::BadScript},
        {"ad fail-next draw", "expected load or show", RunResult::BadScript},
        {"ad dance", "ad fill interstitial|video|banner", RunResult::BadScript},
        {"ad", "ad fill interstitial|video|banner", RunResult::BadScript},
        {"expect ad showing banner", "expected none, interstitial or video", RunResult::BadScript},
        {"expect ad showing video", "expected ad showing video, got ad showing none", RunResult::ExpectationFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Text left from an earlier case could satisfy the search: `ad dance` and `ad` expect the
        // same reason.
        err.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), c.result);
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
    EXPECT_EQ(run("expect time >= 0\n"), RunResult::Ok) << "other expectations still reach the engine";
}

}  // namespace
}  // namespace engine::platform
