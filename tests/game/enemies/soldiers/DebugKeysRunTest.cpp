// The testers' Space key in the real executable: it turns the soldiers to shoot only in a run started with
// --debug-keys; without it Space is the player's jump and the soldiers idle on.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

TEST(DebugKeysRun, SpaceTurnsTheSoldiersToShootOnlyWithTheFlag) {
    const std::string script = "load " RIDGESHOT_FIXTURES_DIR "/game/scenes/SoldierYard.json\n"
                               "step 0.2\n"
                               "key tap Space\n"
                               "step 0.2\n"
                               "get Level1/Guard:AIplayercontrol.Currentstate\n"
                               "get Level1/Sentry:AIplayercontrol.Currentstate\n";
    struct Case {
        bool flag;
        const char* state;
    };
    for (const Case c : {Case{true, "Shoot"}, Case{false, "Idle"}}) {
        const testsupport::TempFolder scratch("ridgeshot-debugkeys");
        std::vector<std::string> args{"--headless", "--data-dir", (scratch.path() / "data").string(), "--script", "-"};
        if (c.flag) {
            args.push_back("--debug-keys");
        }
        const testsupport::GameRun run = testsupport::runGame(scratch.path(), args, script);
        ASSERT_EQ(run.code, 0) << run.err;
        for (const char* name : {"Guard", "Sentry"}) {
            const std::string line = std::string("Level1/") + name + ":AIplayercontrol.Currentstate = ";
            EXPECT_NE(run.out.find(line + c.state), std::string::npos) << (c.flag ? "with" : "without") << "\n"
                                                                      << run.out;
        }
    }
}

}  // namespace
