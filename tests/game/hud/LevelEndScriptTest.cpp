// How a level ends, end to end: the `ridgeshot` executable runs content/scripts/level-end.txt on a fresh data
// folder; its `expect` lines check a win paid once with its unlock, the way to the menu through the loading
// screen, a civilian's fail with the skip offer for a skipped and a watched video, and the resume offer up to
// the sixth death.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(LevelEndScript, AWinPaysOnceASkipNeedsAWatchedVideoAndTheSixthDeathFails) {
    const testsupport::GameRun run = testsupport::runContentScript("level-end.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene NIGHT_SCENE1"), std::string::npos) << run.out;
}

}  // namespace
