// The rifle range end to end: the `ridgeshot` executable runs content/scripts/rifle-range.txt against the range
// scene and its own `expect` lines check the clip, the reserve, the head shots and the bonus coins.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(RifleRangeScript, HoldingTheTriggerForTwoSecondsScoresAsExpected) {
    const testsupport::GameRun run = testsupport::runContentScript("rifle-range.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene RifleTest"), std::string::npos) << run.out;
}

}  // namespace
