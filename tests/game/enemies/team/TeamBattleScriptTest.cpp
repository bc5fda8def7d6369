// A team battle end to end: the `ridgeshot` executable runs content/scripts/team-battle.txt in the harbour yard on
// a fresh data folder; its `expect` lines check the rules pop-up holding the match at "02:00", a head shot that
// scores for the player's side, the agent back at a respawn point 3.1 s later, the victory at the record's target
// with "YOU" in the sixth row, the stored team level raised to 2, and damage after the end changing nothing.

#include <gtest/gtest.h>

#include "tests/support/GameProcess.h"

namespace {

TEST(TeamBattleScript, AHeadShotScoresTheAgentRespawnsAndTheFifthKillWinsOnce) {
    const testsupport::GameRun run = testsupport::runContentScript("team-battle.txt");
    EXPECT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("scene Theme_1"), std::string::npos) << run.out;
}

}  // namespace
