// The firing range end to end: the `ridgeshot` executable runs content/scripts/firing-range.txt against the
// range with the real player; its `expect` lines check both rifles dropping a target, the coins of a bonus plate
// and the keyboard walking and jumping.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(FiringRangeScript, BothRiflesDropATargetAndThePlatePaysCoins) {
    const testsupport::GameRun run = testsupport::runContentScript("firing-range.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Range"), std::string::npos) << run.out;
}

}  // namespace
