// The waves, the free world and the gunships end to end: the `ridgeshot` executable runs a script of
// content/scripts, whose own `expect` lines check the play.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameProcess.h"

namespace {

void expectPlaysOut(const char* script, const char* scene) {
    const testsupport::GameRun run = testsupport::runContentScript(script);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("scene ") + scene), std::string::npos) << run.out;
}

TEST(ModesScripts, ThreeWavesShowNextWaveTwiceAndEndWithTheFinalBullet) {
    expectPlaysOut("challenge-waves.txt", "NIGHT_SCENE1");
}

TEST(ModesScripts, AChallengeLevelFromTheMenuAndItsSkipPlayInTheMapOfTheirNumber) {
    expectPlaysOut("challenge-menu.txt", "NIGHT_SCENE1");
}

TEST(ModesScripts, FiveNumberedEnemiesOnHardCompleteInOrderAndFailOutOfIt) {
    expectPlaysOut("free-world.txt", "ModesTest");
}

TEST(ModesScripts, TheBonusRangeCountsCoinsForItsBalloonsAndBoard) {
    expectPlaysOut("bonus-range.txt", "NIGHT_SCENE1");
}

TEST(ModesScripts, TwoGunshipsFallingWithinFiveSecondsPayOnce) { expectPlaysOut("two-gunships.txt", "ModesTest"); }

}  // namespace
