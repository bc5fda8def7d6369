// Idle behaviours, the override, engaging, and an agent switched off.

#include "SquadFixture.h"
#include "engine/core/Transform.h"

namespace squadai::test {
namespace {

using BehaviourTest = SquadTest;

// Leaves out y, so a difference in height does not count: (0, 0, 0) to (3, 5, 4) gives 5.
float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return engine::math::length(engine::Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

// With nobody to fight, each idle behaviour moves the agent its own way.
TEST_F(BehaviourTest, EachIdleBehaviourMovesTheAgentItsOwnWay) {
    engine::GameObject& node = world.createObject("Node");
    node.transform().setPosition({8, 0, 6});
    engine::GameObject& key = world.createObject("Key");
    key.transform().setPosition({-30, 0, 30});

    // The node lies 10 from this agent's start (8 along x, 6 along z), so ending within 1 of it
    // takes a real walk.
    Agent patrol = agent("Patrol", {0, 0, 0}, Side::Enemy);
    patrol.mind->SetPatrolNode(&node);
    patrol.mind->SetIdleBehaviour(IdleBehaviour::Patrol);
    Agent wander = agent("Wander", {60, 0, 0}, Side::Enemy);
    wander.mind->SetIdleBehaviour(IdleBehaviour::Wander);
    wander.mind->wanderRadius = 5.0f;
    // Starts 30 from its key position, well outside the 9 allowed below, so standing still would
    // fail the check.
    Agent search = agent("Search", {-30, 0, 60}, Side::Enemy);
    search.mind->SetKeyPosition(&key);
    search.mind->searchRadius = 6.0f;
    search.mind->SetIdleBehaviour(IdleBehaviour::Search);
    Agent still = agent("Still", {0, 0, -60}, Side::Enemy);

    run(20.0f);
    EXPECT_LT(flatDistance(patrol.position(), node.transform().position()), 1.0f) << "holds its single node";
    EXPECT_GT(flatDistance(wander.position(), {60, 0, 0}), 0.5f) << "strolled off";
    EXPECT_LT(flatDistance(search.position(), key.transform().position()), 6.0f * 1.5f)
        << "searches around its key position";
    // Compared exactly, without a tolerance: an agent given no idle behaviour must not drift at
    // all.
    EXPECT_EQ(still.position(), engine::Vec3(0, 0, -60));
    // Patrolling, wandering and searching still count as Idle; the activity does not tell them
    // apart.
    for (const Agent* a : {&patrol, &wander, &search, &still}) {
        EXPECT_EQ(a->mind->activity(), AgentActivity::Idle);
    }
}

// A route of several nodes is walked in order and round again.
TEST_F(BehaviourTest, APatrolWalksItsRouteInOrder) {
    Agent a = agent("Patrol", {0, 0, 0}, Side::Enemy);
    std::vector<engine::Ref<engine::GameObject>> route;
    for (const engine::Vec3& at : {engine::Vec3(0, 0, 6), engine::Vec3(6, 0, 6), engine::Vec3(6, 0, 0)}) {
        engine::GameObject& node = world.createObject("Node");
        node.transform().setPosition(at);
        route.emplace_back(&node);
    }
    a.mind->patrolRoute = route;
    a.mind->idlePause = 0.5f;
    a.mind->SetIdleBehaviour(IdleBehaviour::Patrol);
    std::vector<int> visited;
    // Samples the route index every 3 frames and stops after five changes, enough to show the wrap
    // from 2 back to 0. The cap of 400 rounds, or 1200 frames, makes a stuck agent fail instead of
    // looping forever.
    for (int i = 0; i < 400 && visited.size() < 5; ++i) {
        world.stepFrames(3);
        // Stores an index only when it differs from the last one, so a long walk or pause at one
        // node gives a single entry.
        if (visited.empty() || visited.back() != a.mind->patrolIndex()) {
            visited.push_back(a.mind->patrolIndex());
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Changing the idle behaviour takes effect at once, and an override holds until it is cancelled.
TEST_F(BehaviourTest, AnOverrideHoldsUntilCancelledAndTheIdleBehaviourChangesAtOnce) {
    engine::GameObject& node = world.createObject("Node");
    node.transform().setPosition({0, 0, 10});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.mind->SetPatrolNode(&node);
    a.mind->OverrideMoveTo({-10, 0, 0});
    // Set while the override is already running: the node lies along +Z and the override point
    // along -X, so the agent's position shows which of the two won.
    a.mind->SetIdleBehaviour(IdleBehaviour::Patrol);
    run(8.0f);
    EXPECT_EQ(a.mind->activity(), AgentActivity::Override);
    EXPECT_LT(flatDistance(a.position(), {-10, 0, 0}), 0.5f);
    a.mind->CancelOverrideBehaviour();
    world.stepFrames(1);
    EXPECT_EQ(a.mind->activity(), AgentActivity::Idle) << "at once, not at the next decision";
    run(1.0f);
    // From around (-10, 0, 0) the node is about 14.1 away, so a distance under 13 shows that the
    // agent has set off.
    EXPECT_LT(flatDistance(a.position(), {0, 0, 10}), 13.0f) << "on its way to the post";
    a.mind->SetIdleBehaviour(IdleBehaviour::None);
    world.stepFrames(1);
    // Taken one frame after the change, so any movement beyond that frame counts against the 0.01
    // limit.
    const engine::Vec3 at = a.position();
    run(2.0f);
    EXPECT_LT(flatDistance(a.position(), at), 0.01f) << "stopped within a frame";
    a.mind->SetIdleBehaviour(IdleBehaviour::Patrol);
    run(10.0f);
    EXPECT_LT(flatDistance(a.position(), {0, 0, 10}), 1.0f);
}

// Ordered to engage, an agent seeks out an enemy it cannot see; a berserker closes in, then stands and fires.
TEST_F(BehaviourTest, AnEngagingBerserkerSeeksItsEnemyAndClosesIn) {
    TargetRecord& target = player({0, 0, 60});
    Agent a = agent("Berserker", {0, 0, 0}, Side::Enemy);
    a.mind->SetAgentType(AgentType::Berserker);
    // With the enemy 60 away and a notice distance of 20, the agent has to travel before it can
    // see its target.
    a.record->noticeDistance = 20.0f;
    run(1.0f);
    EXPECT_EQ(a.position(), engine::Vec3(0, 0, 0)) << "idle and nothing in sight";
    a.mind->StartEngaging();
    run(25.0f);
    EXPECT_EQ(a.mind->activity(), AgentActivity::Engage);
    EXPECT_TRUE(a.record->sees(target));
    EXPECT_LE(flatDistance(a.position(), target.transform().position()), a.mind->closeInDistance + 0.5f);
    EXPECT_GT(a.gun->shotsFired(), 0);
    // The activity is read with no frame stepped in between, so the return to Idle must happen
    // inside this call.
    a.mind->ReloadDefaultBehaviours();
    EXPECT_EQ(a.mind->activity(), AgentActivity::Idle);
}

// An agent with every part switched off neither moves, turns to aim, fires nor notices.
TEST_F(BehaviourTest, ADisabledAgentIsInert) {
    TargetRecord& target = player({10, 0, 10});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.mind->SetIdleBehaviour(IdleBehaviour::Wander);
    run(1.0f);
    // The agent must have noticed the player first; otherwise the empty enemy list at the end
    // would prove nothing.
    ASSERT_TRUE(a.record->sees(target));
    // The list's type is spelled out because the parts are pointers to different component
    // classes, from which no common element type can be deduced.
    for (engine::Component* part : std::initializer_list<engine::Component*>{a.mind, a.aim, a.gun, a.record,
                                                                           a.coverFinder}) {
        part->setEnabled(false);
    }
    const engine::Vec3 at = a.position();
    const engine::Quat facing = a.root->transform().rotation();
    // The gun may already have fired during the first second, so the later check compares against
    // this count and not against zero.
    const int32_t shots = a.gun->shotsFired();
    run(4.0f);
    EXPECT_EQ(a.position(), at);
    EXPECT_LT(engine::math::angleBetween(a.root->transform().rotation(), facing), 0.01f);
    EXPECT_EQ(a.gun->shotsFired(), shots);
    // The player was seen before the switch-off, so the record must have let go of that sighting
    // and not merely stopped adding new ones.
    EXPECT_TRUE(a.record->visibleEnemies().empty());
    EXPECT_EQ(a.gun->target(), nullptr);
}

}  // namespace
}  // namespace squadai::test
