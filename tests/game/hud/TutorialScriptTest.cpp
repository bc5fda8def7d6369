// The two tutorials end to end in the real level 1: the `ridgeshot` executable runs content/scripts/tutorial.txt
// (career: each step's text and the one control it shows and makes touchable, "Help Completed..." 3 s after the
// last step, and the menu's loading 5 s after it with "Help" 1) and content/scripts/challenge-tutorial.txt
// (challenge: the basic tutorial's eight steps, then free play with the target page).

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(TutorialScript, TheControlsTutorialWalksToTheMenuInCareerLevelOne) {
    const testsupport::GameRun run = testsupport::runContentScript("tutorial.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos) << run.out;
}

TEST(TutorialScript, TheBasicTutorialEndsInFreePlayInChallengeLevelOne) {
    const testsupport::GameRun run = testsupport::runContentScript("challenge-tutorial.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene NIGHT_SCENE1"), std::string::npos) << run.out;
}

}  // namespace
