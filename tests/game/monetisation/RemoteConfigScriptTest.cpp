// The remote configuration end to end: the `ridgeshot` executable serves a fixture folder on its own loopback
// config host and runs a console script against it. content/scripts/remote-config.txt checks the menu opening
// early, the delay of 30 s, the key in no log line, the win's interstitial at once, the doubled bonus skipped
// and watched, the fail inside the window and the one after it, and a store offer without video fill;
// remote-host-down.txt the built-in defaults and the 3 s wait against a host that answers 500.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

testsupport::GameRun runAgainst(const std::string& fixture, const std::string& script) {
    const testsupport::TempFolder scratch("ridgeshot-remote-script");
    return testsupport::runGame(scratch.path(),
                                {"--headless", "--data-dir", (scratch.path() / "data").string(), "--serve-config",
                                 RIDGESHOT_FIXTURES_DIR "/remote/" + fixture, "--script",
                                 RIDGESHOT_CONTENT_DIR "/scripts/" + script});
}

TEST(RemoteConfigScript, TheServedDocumentSchedulesTheAdvertsOfALaunch) {
    const testsupport::GameRun run = runAgainst("done-when", "remote-config.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos) << run.out;
}

TEST(RemoteConfigScript, AHostThatAnswers500LeavesTheDefaultsAndTheLaunchWait) {
    const testsupport::GameRun run = runAgainst("host-down", "remote-host-down.txt");
    EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace
