// The pick-up yard end to end: the `ridgeshot` executable runs content/scripts/pickups.txt, and its own `expect`
// lines check the kits taken on the walk, the bomb defused and left lying, the civilian named under the
// crosshair and the level lost 2.1 s after he is shot.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(PickupsScript, WalkingTheRowAndShootingACivilianPlayOutAsExpected) {
    const testsupport::GameRun run = testsupport::runContentScript("pickups.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene PickupTest"), std::string::npos) << run.out;
}

}  // namespace
