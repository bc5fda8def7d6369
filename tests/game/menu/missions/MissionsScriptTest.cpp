// The older mission route end to end: the `ridgeshot` executable starts at the launch scene on a fresh data
// folder and runs content/scripts/missions.txt, whose `expect` lines check MISSIONS on the title page, the
// mission list's locks, buying a rifle with 800 older cash, "Ingame" loading with it, the win that opens the next
// mission, and the menu reopening on the mission list.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(MissionsScript, MissionsToTheArmoryToIngameAndBackToTheList) {
    const testsupport::GameRun run = testsupport::runContentScript("missions.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos) << run.out;
}

}  // namespace
