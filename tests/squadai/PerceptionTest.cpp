// Who notices whom: notice distance, walls, teams, and the registry that files records by team.

#include <iterator>
#include <utility>
#include <vector>

#include "SquadFixture.h"

namespace squadai::test {
namespace {

using PerceptionTest = SquadTest;

// An agent at the origin looks down +Z at the player `distance` away, with or without a wall half-way.
TEST_F(PerceptionTest, AnEnemySeesThePlayerWithinNoticeDistanceAndLineOfSightOnly) {
    struct Case {
        const char* label;
        Side side;
        float distance;
        float noticeDistance;
        bool wall;
        bool seen;
    };
    const Case cases[] = {
        {"enemy, near, open ground", Side::Enemy, 20.0f, 30.0f, false, true},
        {"enemy, just inside the notice distance", Side::Enemy, 29.5f, 30.0f, false, true},
        {"enemy, beyond the notice distance", Side::Enemy, 31.0f, 30.0f, false, false},
        {"enemy, behind a wall", Side::Enemy, 20.0f, 30.0f, true, false},
        {"ally, near, open ground", Side::Ally, 20.0f, 30.0f, false, false},
    };
    // Each case in a lane of its own, farther from the others than anyone notices.
    std::vector<std::pair<Agent, TargetRecord*>> lanes;
    float x = 0.0f;
    for (const Case& c : cases) {
        TargetRecord& target = player({x, 0, c.distance});
        if (c.wall) {
            wall("Wall", {x, 1.5f, c.distance / 2}, {6, 3, 0.5f});
        }
        Agent a = agent("Agent", {x, 0, 0}, c.side);
        a.record->noticeDistance = c.noticeDistance;
        lanes.emplace_back(a, &target);
        x += 100.0f;
    }
    run(0.5f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        const auto& [a, target] = lanes[i];
        EXPECT_EQ(a.record->sees(*target), cases[i].seen);
        EXPECT_EQ(a.record->nearestVisibleEnemy() == target, cases[i].seen);
    }
}

// Sight is checked on an interval: a player who steps out from behind a wall is noticed at the next check.
TEST_F(PerceptionTest, SightIsCheckedAgainOnItsInterval) {
    TargetRecord& target = player({0, 0, 15});
    engine::GameObject& cover = wall("Wall", {0, 1.5f, 7}, {4, 3, 0.5f});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.record->sightCheckInterval = 0.5f;
    run(0.3f);
    ASSERT_FALSE(a.record->sees(target));
    world.destroy(cover);
    run(0.1f);
    EXPECT_FALSE(a.record->sees(target)) << "no check has run since the wall went";
    run(0.6f);
    EXPECT_TRUE(a.record->sees(target));
}

// Agents of the two sides see each other as enemies; agents of one side never do.
TEST_F(PerceptionTest, AgentsNoticeOtherTeamsNotTheirOwn) {
    Agent red = agent("Red", {0, 0, 0}, Side::Enemy);
    Agent redMate = agent("RedMate", {4, 0, 0}, Side::Enemy);
    Agent blue = agent("Blue", {0, 0, 20}, Side::Ally);
    run(0.5f);
    EXPECT_TRUE(red.record->sees(*blue.record));
    EXPECT_TRUE(blue.record->sees(*red.record));
    EXPECT_TRUE(blue.record->sees(*redMate.record));
    EXPECT_FALSE(red.record->sees(*redMate.record));
    EXPECT_EQ(blue.record->nearestVisibleEnemy(), red.record) << "the nearer of the two";
}

// A record moved to another team through the controller is filed under it, and is seen (or not) accordingly.
TEST_F(PerceptionTest, ANewTeamChangesWhoIsAnEnemy) {
    Agent red = agent("Red", {0, 0, 0}, Side::Enemy);
    Agent other = agent("Other", {0, 0, 10}, Side::Enemy);
    run(0.5f);
    ASSERT_FALSE(red.record->sees(*other.record));
    other.record->SetNewTeam(2);
    EXPECT_EQ(other.record->teamID, 2);
    EXPECT_EQ(controller->team(1), std::vector<TargetRecord*>{red.record});
    EXPECT_EQ(controller->team(2), std::vector<TargetRecord*>{other.record});
    run(0.5f);
    EXPECT_TRUE(red.record->sees(*other.record));
}

// The player shoots an agent from beyond its notice distance: it turns on the player at once and keeps him in
// sight while he is in the open; one behind a wall is only hunted where he was.
TEST_F(PerceptionTest, AnAgentShotFromAfarNoticesItsAttacker) {
    TargetRecord& target = player({0, 0, 40});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.record->noticeDistance = 10.0f;
    a.mind->SetAgentType(AgentType::Berserker);
    a.mind->closeInDistance = 50.0f;  // it stands and fires
    run(1.0f);
    ASSERT_FALSE(a.record->sees(target));
    a.bodyBox->ApplyDamage(10.0f, 0.0f, {0, 0, -1}, nullptr, true);
    EXPECT_TRUE(a.record->sees(target)) << "at once";
    run(3.0f);
    EXPECT_TRUE(a.record->sees(target)) << "kept in sight through later checks";
    EXPECT_EQ(a.mind->target(), &target);
    EXPECT_GT(a.gun->shotsFired(), 0);
    wall("Wall", {0, 1.5f, 20}, {6, 3, 0.5f});
    run(1.0f);
    EXPECT_FALSE(a.record->sees(target)) << "not through a wall";
}

// Records that wake before the scene's controller file themselves with a stand-in, which the controller takes
// over when it wakes.
TEST_F(PerceptionTest, TheScenesControllerTakesOverRecordsThatWokeBeforeIt) {
    world.destroy(controller->gameObject());
    world.stepFrames(1);
    ASSERT_EQ(SquadController::instance.get(), nullptr);
    TargetRecord& target = player({0, 0, 10});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    SquadController* standIn = SquadController::instance.get();
    ASSERT_NE(standIn, nullptr);
    ASSERT_TRUE(standIn->contains(*a.record));
    SquadController* own = world.createObject("Scene Controller").addComponent<SquadController>();
    EXPECT_EQ(SquadController::instance.get(), own);
    EXPECT_TRUE(own->contains(*a.record));
    EXPECT_TRUE(own->contains(target));
    run(0.5f);
    EXPECT_EQ(world.findAll("SquadController").size(), 0u) << "the stand-in is gone";
    EXPECT_TRUE(a.record->sees(target));
}

// A disabled record is neither filed nor looks: nothing sees it and it sees nothing.
TEST_F(PerceptionTest, ADisabledRecordNeitherLooksNorIsSeen) {
    TargetRecord& target = player({0, 0, 10});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    Agent b = agent("Blue", {5, 0, 10}, Side::Ally);
    run(0.5f);
    ASSERT_TRUE(a.record->sees(target));
    a.record->setEnabled(false);
    run(0.5f);
    EXPECT_FALSE(controller->contains(*a.record));
    EXPECT_TRUE(a.record->visibleEnemies().empty());
    EXPECT_FALSE(b.record->sees(*a.record));
    a.record->setEnabled(true);
    run(0.5f);
    EXPECT_TRUE(a.record->sees(target));
    EXPECT_TRUE(b.record->sees(*a.record));
}

}  // namespace
}  // namespace squadai::test
