// The Skirmish yard end to end: the `ridgeshot` executable runs content/scripts/skirmish.txt, whose `expect` lines
// check the agents' target and health at level 5, the player hurt by their shots, the soldier's head shot and
// ragdoll, an agent shot dead leaving the map, and the last kill's final bullet.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(SkirmishScript, AgentsFightAndTheLastHeadShotStartsTheFinalBullet) {
    const testsupport::GameRun run = testsupport::runContentScript("skirmish.txt");
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);
    EXPECT_NE(run.out.find("scene Skirmish"), std::string::npos) << run.out;
    // The agent shot dead has left the HUD's list; the two others are still in it.
    EXPECT_NE(run.out.find("HUD:UIcontrol.AllAIagents = [Spawners/Spawner 2/AIplayer_2, Spawners/Spawner 3/AIplayer_2]"),
              std::string::npos)
        << run.out;
}

}  // namespace
