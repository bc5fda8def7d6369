// The game's whole loop end to end: the `ridgeshot` executable starts at the launch scene on a fresh data folder
// and runs content/scripts/menu-loop.txt, whose `expect` lines check the first-run keys, the wait into the menu on
// career level selection, a rifle bought and carried into "NIGHT_SCENE1", the won level coming back with the next
// level open, the store's paid video, Snow's own progress, the saved volume across a menu reload, Escape on the
// pages, and the mode page's locks reached through HOME and PLAY.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(MenuLoopScript, LaunchToLevelAndBackOpensLevelTwoWithEveryPageOnTheWay) {
    const testsupport::GameRun run = testsupport::runContentScript("menu-loop.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("scene Menu"), std::string::npos) << run.out;
}

}  // namespace
