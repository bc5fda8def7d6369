// The timed rewards end to end: the `ridgeshot` executable runs content/scripts/timed-rewards.txt and then
// timed-rewards-again.txt on one data folder, the clock fixed at 2027-01-01T10:00:00Z: the first launch's
// reminders and full screen, offline earnings of 600 paid once through a skipped video, the daily gift's 2000
// through a watched one, nothing after the clock goes back; then a second launch with no full-screen toggle, the
// reminders replaced and a damaged daily moment written again.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

TEST(TimedRewardsScript, TwoLaunchesOnOneDataFolder) {
    const testsupport::TempFolder scratch("ridgeshot-rewards-script");
    const std::string data = (scratch.path() / "data").string();
    for (const char* script : {"timed-rewards.txt", "timed-rewards-again.txt"}) {
        SCOPED_TRACE(script);
        const testsupport::GameRun run =
            testsupport::runGame(scratch.path(), {"--headless", "--clock", "2027-01-01T10:00:00Z", "--data-dir", data,
                                                  "--script", RIDGESHOT_CONTENT_DIR "/scripts/" + std::string(script)});
        ASSERT_EQ(run.code, 0) << run.err;
    }
}

TEST(TimedRewardsScript, DeliveringNotificationsShowsThoseDueAndEnds) {
    const testsupport::TempFolder scratch("ridgeshot-rewards-deliver");
    const std::string data = (scratch.path() / "data").string();
    const auto first = testsupport::runGame(scratch.path(), {"--headless", "--clock", "2027-01-01T10:00:00Z",
                                                             "--data-dir", data, "--frames", "2"});
    ASSERT_EQ(first.code, 0) << first.err;
    const auto later = testsupport::runGame(scratch.path(), {"--deliver-notifications", "--clock",
                                                             "2027-01-03T11:00:00Z", "--data-dir", data});
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_NE(later.out.find("2 reminders delivered, 12 still scheduled"), std::string::npos) << later.out;
}

}  // namespace
