// The free world's enemies: as many distinct spawners of the pool as the objective page asks for, woken in the
// order drawn so that their agents are numbered 1, 2, 3, ... in that order, at the chosen difficulty's health;
// a pool too small is taken whole; only spawners are drawn; and the rules the page set hold for the match.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/freeworld/FreeWorld.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/freeworld/ModesFixture.h"

namespace game::testing {
namespace {

// Plays free-world matches from the objective page onwards. The count and difficulty go in through
// the page's static members, Continue wakes the group, and two frames later the tests compare the
// drawing list AiOrder with the active candidates, their agents and the totals in UIcontrol.
// AiOrder holds indices into AIPlayerList, and its order gives the agents their numbers. A test
// that changes the pool or the rule does so between loadFreeWorld and Continue, because the draw
// comes after Continue.
class FreeWorldTest : public ModesFixture {
protected:
    /// Free world with `enemies` on `difficulty`: the page's Continue, then the group's first frame.
    void play(int enemies, int difficulty = 0) {
        FreeWorldTargetPage::AITargetVal = enemies;
        FreeWorldTargetPage::AIDificulty = difficulty;
        loadFreeWorld();
        page().Continue();
        // Drawing, spawning and numbering are done once these frames have run, so callers may read
        // the group's results straight away.
        world.stepFrames(2);
    }
    int activeCandidates() {
        int active = 0;
        for (const auto& candidate : freeWorld().AIPlayerList) {
            // An empty entry counts as inactive instead of being followed.
            active += candidate && candidate->activeSelf() ? 1 : 0;
        }
        return active;
    }
};

TEST_F(FreeWorldTest, TheCandidatesWaitInactiveUntilTheObjectivePageIsConfirmed) {
    loadFreeWorld();
    EXPECT_TRUE(object("HUD/FreeWorldTargetPage").activeSelf());
    EXPECT_FALSE(object("LevelSetup/FreeWorld").activeSelf());
    EXPECT_TRUE(agentsUnder(kPool).empty());
    // The kill target is raised only when the group wakes, so it must still be 0 while the page
    // waits.
    EXPECT_EQ(UIcontrol::Leveltarget, 0);
}

TEST_F(FreeWorldTest, TheCountChosenWakesThatManyDistinctSpawnersNumberedInDrawingOrder) {
    for (const int enemies : {3, 5, 8}) {
        SCOPED_TRACE(::testing::Message() << enemies << " enemies");
        play(enemies);
        const FreeWorld& free = freeWorld();
        EXPECT_EQ(free.count, enemies);
        ASSERT_EQ(free.AiOrder.size(), static_cast<size_t>(enemies));
        // A set drops repeats, so equal sizes mean that no index was drawn twice.
        EXPECT_EQ(std::set<int32_t>(free.AiOrder.begin(), free.AiOrder.end()).size(), free.AiOrder.size());
        EXPECT_EQ(free.temp, free.AiOrder.back());
        EXPECT_EQ(activeCandidates(), enemies);
        EXPECT_EQ(UIcontrol::Leveltarget, enemies);
        EXPECT_EQ(counter(), "0 / " + std::to_string(enemies));
        // The first drawn spawner's agent is number 1, the second's number 2, and so on.
        for (size_t i = 0; i < free.AiOrder.size(); ++i) {
            // An entry of AiOrder is a position in the pool, not an agent number: if AiOrder[0] is
            // 6, the spawner at index 6 must own agent number 1.
            const auto& spawner = free.AIPlayerList[static_cast<size_t>(free.AiOrder[i])];
            const auto* health = spawner->getComponentInChildren<AIHealth>();
            ASSERT_NE(health, nullptr) << spawner->path();
            EXPECT_EQ(health->AiRandomNumber, static_cast<int32_t>(i) + 1) << spawner->path();
        }
    }
}

TEST_F(FreeWorldTest, OverManyMatchesEveryCandidateOfThePoolIsDrawn) {
    std::set<int32_t> drawn;
    // A match draws three of the eight candidates, so one match cannot show them all. Fixed seeds
    // make the draws repeatable, and the loop ends as soon as all eight have turned up or after
    // twelve matches.
    for (uint32_t seed = 1; seed <= 12 && drawn.size() < 8; ++seed) {
        engine::Random::seed(seed);
        play(3);
        drawn.insert(freeWorld().AiOrder.begin(), freeWorld().AiOrder.end());
    }
    EXPECT_EQ(drawn.size(), 8u);
}

TEST_F(FreeWorldTest, APoolSmallerThanTheCountIsTakenWhole) {
    // 20 is the highest count the page allows, while the pool holds eight. The target has to come
    // down with the count, because eight agents could not give twenty kills.
    play(20);
    EXPECT_EQ(freeWorld().count, 8);
    EXPECT_EQ(activeCandidates(), 8);
    EXPECT_EQ(UIcontrol::Leveltarget, 8);
    EXPECT_TRUE(engine::Log::contains("20 enemies asked for but the pool holds 8"));
}

TEST_F(FreeWorldTest, ACandidateThatIsNoSpawnerIsNeverDrawn) {
    // Asking for eight out of nine candidates, of which eight are spawners, leaves no slack: a
    // draw that counted the crate would have to include it or come out one short.
    FreeWorldTargetPage::AITargetVal = 8;
    loadFreeWorld();
    engine::GameObject& crate = world.createObject("Crate", &object(kPool));
    // Placed first, so the crate has index 0 and the real spawners move up to 1 through 8. That is
    // why the loop below looks for a 0 in the drawing list.
    freeWorld().AIPlayerList.insert(freeWorld().AIPlayerList.begin(), engine::Ref<engine::GameObject>(&crate));
    page().Continue();
    world.stepFrames(2);
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_EQ(freeWorld().count, 8);
    for (const int32_t entry : freeWorld().AiOrder) {
        EXPECT_NE(entry, 0);
    }
    EXPECT_TRUE(engine::Log::contains("LevelSetup/FreeWorld/Pool/Crate is no spawner and is never drawn"));
}

TEST_F(FreeWorldTest, TheDifficultySetsEveryAgentsHealth) {
    struct Case {
        int difficulty;
        float health;
    };
    for (const Case& c : std::vector<Case>{{0, 100.0f}, {1, 250.0f}, {2, 400.0f}}) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << c.difficulty);
        play(5, c.difficulty);
        const std::vector<AIHealth*> agents = agentsUnder(kPool);
        // Without this check an empty list would pass, as the loop below would test nothing.
        ASSERT_EQ(agents.size(), 5u);
        for (const AIHealth* agent : agents) {
            EXPECT_EQ(agent->health, c.health);
        }
    }
}

TEST_F(FreeWorldTest, InSerialOrderKillingInTurnCompletesAndAWrongKillFails) {
    play(5, 2);
    ASSERT_TRUE(UIcontrol::isSerialAiTarget) << "the page's default rule";
    std::vector<AIHealth*> agents = agentsUnder(kPool);
    ASSERT_EQ(agents.size(), 5u);
    // agentsUnder sorts by number, so this kills agents 1 to 5 in the very order the serial rule
    // asks for.
    for (AIHealth* agent : agents) {
        shootDead(*agent);
    }
    EXPECT_FALSE(object("HUD/LevelFailMessage").activeSelf());
    EXPECT_TRUE(player().Finalbulletnow);

    // Playing again loads a new scene, so the agent pointers from the first match no longer hold
    // and the list is fetched anew.
    play(5, 2);
    agents = agentsUnder(kPool);
    // Index 1 is agent number 2, killed while number 1 still lives, which breaks the order.
    shootDead(*agents[1]);
    world.stepFrames(1);
    EXPECT_TRUE(object("HUD/LevelFailMessage").activeSelf());
    EXPECT_EQ(object("HUD/LevelFailMessage/Text").getComponent<engine::Text>()->text, "You miss the target!");
}

TEST_F(FreeWorldTest, WithTheSecretAgentRuleOneNumberedAgentIsSparedAndTheTargetIsOneLess) {
    FreeWorldTargetPage::AITargetVal = 5;
    loadFreeWorld();
    // The page's number is 0, so lists holding only 7 match neither of the first two rules, and
    // the third list, left as the scene has it, decides.
    page().isSerialAiTarget = {7};
    page().isKillAiWithinTime = {7};
    page().SetAiDificultyType();
    ASSERT_TRUE(UIcontrol::isAiNotToKill);
    page().Continue();
    world.stepFrames(2);
    EXPECT_EQ(UIcontrol::AiNummberIndex, 5);
    // Five agents are numbered but one must live, so 5 - 1 = 4 kills complete the match.
    EXPECT_EQ(UIcontrol::Leveltarget, 4);
    // Gives the choice of the spared agent time to be made. The test sets no seed, so it checks
    // only that the number is one of the agents' numbers, 1 to 5.
    world.stepSeconds(0.6f);
    EXPECT_GE(UIcontrol::AiPlayerNotToKill, 1);
    EXPECT_LE(UIcontrol::AiPlayerNotToKill, 5);
}

}  // namespace
}  // namespace game::testing
