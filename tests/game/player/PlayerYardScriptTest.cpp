// The yard's console script run through the real executable: walking, jumping, crouching, aiming, a clip
// emptied into a reload, a rifle change and a medical kit, each read back as the player and rifles predict.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(PlayerYardScript, TheYardScriptPassesThroughTheExecutable) {
    const testsupport::GameRun run = testsupport::runContentScript("player-yard.txt");
    // A failed expectation names its line and both values on the error stream.
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    EXPECT_NE(run.out.find("scene PlayerTest"), std::string::npos) << run.out;
}

}  // namespace
