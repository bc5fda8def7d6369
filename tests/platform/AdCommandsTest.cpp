// The console's `ad` commands drive the simulated network of the world they run against.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/runtime/Runtime.h"

namespace engine::platform {
namespace {

class AdCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        platform = &world.addSystem<Platform>();
        addBuiltinCommands(console);
        addEngineCommands(console);
    }
    RunResult run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, "test");
    }
    void show() {
        ASSERT_TRUE(platform->ads().showRewardedVideo([this](bool r) { results.push_back(r); }));
    }

    World world;
    Platform* platform = nullptr;
    std::ostringstream out, err;
    Console console{world, out, err};
    std::vector<bool> results;
};

TEST_F(AdCommands, FillTurnsTheNetworksVideosOnAndOff) {
    ASSERT_EQ(run("ad fill video off\n"), RunResult::Ok) << err.str();
    EXPECT_FALSE(platform->ads().isRewardedVideoReady());
    ASSERT_EQ(run("ad fill video on\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(platform->ads().isRewardedVideoReady());
}

TEST_F(AdCommands, FinishSkipAndCloseEndTheVideoOnScreenAndReportNextFrame) {
    struct Case {
        const char* command;
        bool rewarded;
    };
    for (const Case c : {Case{"ad finish", true}, Case{"ad skip", false}, Case{"ad close", false}}) {
        SCOPED_TRACE(c.command);
        results.clear();
        show();
        ASSERT_EQ(run(std::string(c.command) + "\n"), RunResult::Ok) << err.str();
        EXPECT_TRUE(results.empty());
        ASSERT_EQ(run("frames 1\n"), RunResult::Ok);
        EXPECT_EQ(results, (std::vector<bool>{c.rewarded}));
    }
}

TEST_F(AdCommands, BadLinesStopTheScriptWithAReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"ad finish", "no video advert is showing"},
        {"ad skip", "no video advert is showing"},
        {"ad fill video maybe", "expected on or off"},
        {"ad fill banner on", "ad fill video on|off"},
        {"ad dance", "ad fill video on|off"},
        {"ad", "ad fill video on|off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        err.str("");
        EXPECT_EQ(run(std::string(c.line) + "\n"), RunResult::BadScript);
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace engine::platform
