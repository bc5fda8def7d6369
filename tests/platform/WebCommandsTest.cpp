// The console's network commands in a script: `net`, `expect opened`, and that `expect` keeps its other forms.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"

namespace engine::platform {
namespace {

// Runs console scripts given as strings against a World that holds the Platform system, then
// compares the RunResult and the exact text in out and err. Scripts and tests work on the same
// Platform, so a test can read back what a script changed, and a script can check what a test
// opened.
class WebCommands : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        platform = &world.addSystem<Platform>();
        addEngineCommands(console);
    }
    RunResult run(const std::string& script) {
        std::istringstream in(script);
        return console.run(in, "test");
    }

    World world;
    Platform* platform = nullptr;
    std::ostringstream out, err;
    Console console{world, out, err};
};

TEST_F(WebCommands, NetSetsAndPrintsTheReachability) {
    ASSERT_EQ(run("net offline\nnet\n"), RunResult::Ok) << err.str();
    EXPECT_FALSE(platform->reachability().isReachable());
    // Setting the mode prints nothing; this single line comes from the bare net that follows it.
    EXPECT_EQ(out.str(), "offline (unreachable)\n");
    ASSERT_EQ(run("net online\n"), RunResult::Ok) << err.str();
    EXPECT_TRUE(platform->reachability().isReachable());
    EXPECT_EQ(run("net sideways\n"), RunResult::BadScript);
    // Errors carry the script name passed to run and the line number within it, here test and 1.
    EXPECT_EQ(err.str(), "test:1: expected online, offline or auto, got sideways\n");
}

TEST_F(WebCommands, ExpectOpenedChecksTheOpenersRecord) {
    platform->urls().open("market://details?id=org.ridgeshot.game");
    // Refused by the opener and so never recorded, which is why the failure message below lists
    // only the store address.
    platform->urls().open("javascript:alert(1)");
    EXPECT_EQ(run("expect opened \"market://details?id=org.ridgeshot.game\"\n"), RunResult::Ok) << err.str();
    EXPECT_EQ(run("expect opened \"javascript:alert(1)\"\n"), RunResult::ExpectationFailed);
    EXPECT_EQ(err.str(), "test:1: expected opened \"javascript:alert(1)\", got \"market://details?id=org.ridgeshot.game\"\n");
    // The other forms of expect still work beside it.
    EXPECT_EQ(run("expect frame == 0\nexpect not logged \"never\"\n"), RunResult::Ok) << err.str();
}

}  // namespace
}  // namespace engine::platform
