// The whole engagement layer end to end: the `ridgeshot` executable serves tests/fixtures/engagement on its own
// loopback config host and runs content/scripts/engagement.txt and then engagement-again.txt on one data folder,
// the clock fixed at 2027-01-01T10:00:00Z. The first launch: the menu advert's timing and link, full screen,
// fourteen reminders, the more-games tile going round its games, offline earnings and the daily gift through
// skipped and watched videos, level 2's gift box through coins added, level 3's rifle for a video, level 4's rate
// page and then its share page, the exit pop-up, nothing after the clock goes back. The second launch: no
// full-screen toggle, the reminders replaced, the tile's next game and a damaged daily moment written again.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

std::string tail(const std::string& text) { return text.substr(text.size() > 4000 ? text.size() - 4000 : 0); }

TEST(EngagementScript, TwoLaunchesOnOneDataFolderAgainstTheServedDocuments) {
    const testsupport::TempFolder scratch("ridgeshot-engagement-script");
    const std::string data = (scratch.path() / "data").string();
    for (const char* script : {"engagement.txt", "engagement-again.txt"}) {
        SCOPED_TRACE(script);
        const testsupport::GameRun run = testsupport::runGame(
            scratch.path(), {"--headless", "--clock", "2027-01-01T10:00:00Z", "--serve-config",
                             RIDGESHOT_FIXTURES_DIR "/engagement", "--data-dir", data, "--script",
                             RIDGESHOT_CONTENT_DIR "/scripts/" + std::string(script)});
        ASSERT_EQ(run.code, 0) << run.err << tail(run.out);
    }
}

}  // namespace
