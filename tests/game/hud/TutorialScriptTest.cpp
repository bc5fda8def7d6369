// The controls tutorial end to end in the real career level 1: the `ridgeshot` executable runs
// content/scripts/tutorial.txt, whose `expect` lines check each step's text and the one control it shows and
// makes touchable, "Help Completed..." 3 s after the last step, and the menu's loading 5 s after it with "Help" 1.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(TutorialScript, TheControlsTutorialWalksToTheMenuInCareerLevelOne) {
    const testsupport::GameRun run = testsupport::runContentScript("tutorial.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos) << run.out;
}

}  // namespace
