// The cover finder's spacing rules, and a tactical agent taking the cover it picks.

#include "SquadFixture.h"
#include "engine/core/Transform.h"

namespace squadai::test {
namespace {

using CoverTest = SquadTest;

// The agent stands at the origin, the enemy 30 m ahead on +Z; covers are placed along and beside that line.
// Rules as a tactical agent gets them: max 20 to a cover, 20 between successive covers, 5..10 from the enemy,
// an advance of at least 5.
TEST_F(CoverTest, TheFinderKeepsToItsSpacingRules) {
    const engine::Vec3 agentAt{0, 0, 0};
    const engine::Vec3 enemyAt{0, 0, 30};
    struct Case {
        const char* label;
        engine::Vec3 cover;
        bool previousNearby;  // the agent's last cover 10 m from this one
        bool occupied;
        bool accepted;
    };
    const Case cases[] = {
        {"8 from the enemy, 22 from the agent: too far to reach", {0, 0, 22}, false, false, false},
        {"8 from the enemy, beside the line, 19 away", {-8.3f, 0, 17}, false, false, false},
        {"4 from the enemy: too close to it", {0, 0, 26}, false, false, false},
        {"12 from the enemy: too far from it", {0, 0, 18}, false, false, false},
        {"10 from the enemy, 20 away: at both limits", {0, 0, 20}, false, false, true},
        {"the same cover, but 10 from the last one held", {0, 0, 20}, true, false, false},
        {"the same cover, held by another agent", {0, 0, 20}, false, true, false},
    };
    Agent a = agent("Agent", agentAt, Side::Enemy);
    CoverFinder& finder = *a.coverFinder;
    finder.maxDistanceToCover = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CoverPoint& cover = coverPoint(c.cover);
        CoverPoint& previous = coverPoint(c.cover + engine::Vec3(10, 0, 0));
        if (c.occupied) {
            ASSERT_TRUE(cover.claim(*a.record));  // anyone but this agent's finder
        }
        EXPECT_EQ(finder.acceptable(cover, agentAt, enemyAt, c.previousNearby ? &previous : nullptr), c.accepted);
        world.destroy(cover.gameObject());
        world.destroy(previous.gameObject());
        world.stepFrames(1);
    }
}

// Of the covers that pass, the one nearest the agent is taken; retreating picks the one farthest from the enemy.
TEST_F(CoverTest, TheFinderPicksByItsSeekMethod) {
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    CoverFinder& finder = *a.coverFinder;
    finder.minAdvance = 0.0f;
    finder.maxCoverDistanceFromEnemy = 20.0f;
    CoverPoint& near = coverPoint({0, 0, 12});      // 18 from the enemy
    CoverPoint& far = coverPoint({0, 0, 24});       // 6 from the enemy
    CoverPoint& backward = coverPoint({3, 0, 10});  // 20.2 from the enemy: out
    (void)backward;
    const engine::Vec3 enemyAt{0, 0, 30};
    finder.coverSeekMethod = CoverSeekMethod::AdvanceTowardTarget;
    EXPECT_EQ(finder.findCover({0, 0, 0}, enemyAt, nullptr), &near);
    finder.coverSeekMethod = CoverSeekMethod::AwayFromTarget;
    EXPECT_EQ(finder.findCover({0, 0, 0}, enemyAt, nullptr), &near);
    finder.minAdvance = 15.0f;
    finder.coverSeekMethod = CoverSeekMethod::AdvanceTowardTarget;
    EXPECT_EQ(finder.findCover({0, 0, 0}, enemyAt, nullptr), &far) << "only it advances 15";
}

// A tactical agent that sees its enemy runs to the cover its finder picks, holds it alone, and fires from it.
TEST_F(CoverTest, ATacticalAgentTakesCoverAndFiresFromIt) {
    TargetRecord& target = player({0, 0, 30});
    CoverPoint& good = coverPoint({2, 0, 21});
    coverPoint({0, 0, 5});  // does not advance far enough toward the enemy
    Agent a = agent("Tactical", {0, 0, 0}, Side::Enemy);
    a.mind->SetAgentType(AgentType::Tactical);
    Agent b = agent("Second", {4, 0, 0}, Side::Enemy);
    b.mind->SetAgentType(AgentType::Tactical);
    run(16.0f);  // the second walks the 20 m at a walk
    ASSERT_TRUE(a.record->sees(target));
    EXPECT_EQ(a.mind->cover(), &good);
    EXPECT_LT(engine::math::distance(a.position(), good.transform().position()), 0.5f);
    EXPECT_GT(a.gun->shotsFired(), 0);
    EXPECT_EQ(b.mind->cover(), nullptr) << "one agent to a cover";
    EXPECT_LE(engine::math::distance(b.position(), target.transform().position()), 10.5f)
        << "no cover left: it closes to fighting range in the open";
}

}  // namespace
}  // namespace squadai::test
