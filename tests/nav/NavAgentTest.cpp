// Agents on the yard's mesh: walking to a destination, snapping destinations, the distance left, stop and resume,
// warp, stopping distance, being switched off, teleports by game code, and when in the frame they walk.

#include <vector>

#include "NavFixture.h"

namespace engine::test {
namespace {

// The distance left at which these tests count a walk as finished.
constexpr float kArrived = 0.5f;

TEST_F(NavTest, AnAgentWalksRoundTheWallToItsDestinationAndArrives) {
    loadYard();
    NavAgent& agent = walker();
    // The destination is accepted at once, but the path is worked out in later steps, so the agent
    // passes through a pending state first.
    ASSERT_TRUE(agent.setDestination({-6, 0, 10}));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), NavAgent::kNotArrived) << "a pending path is not arrived";
    stepUntil([&] { return !agent.pathPending(); }, 10);
    ASSERT_TRUE(agent.hasPath());
    const float first = agent.remainingDistance();
    EXPECT_GT(first, 22.0f);  // along the path, through the gap
    EXPECT_LT(first, 30.0f);
    float fastest = 0.0f;
    // The condition does two jobs: it records the top speed as the steps go by and ends the wait
    // on arrival. The limit is 1000 steps, 20 seconds at 0.02 s a step.
    const int took = stepUntil(
        [&] {
            fastest = std::max(fastest, glm::length(agent.velocity()));
            return agent.remainingDistance() <= kArrived;
        },
        50 * 20);
    ASSERT_GT(took, 0);
    // A straight line is never longer than the path left, so the flat distance must also be within
    // the arrival distance, give or take 0.05.
    EXPECT_LT(flatDistance(agent.transform().position(), {-6, 0, 10}), kArrived + 0.05f);
    EXPECT_LE(fastest, agent.speed + 0.05f);
    EXPECT_GT(fastest, agent.speed * 0.9f);
    // With 24 units to go at first and a speed of 3, the walk must take more than 23.5 / 3 = 7.8
    // s, or over 391 steps.
    EXPECT_GT(took * 0.02f, (first - kArrived) / agent.speed);  // it never outran its speed over the whole way
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.3f);
}

/// Notes where its object stands when the fixedUpdate hooks run.
class StepWatcher final : public Component {
public:
    void fixedUpdate() override { seen.push_back(transform().position()); }
    std::vector<Vec3> seen;
};

TEST_F(NavTest, AgentsWalkBeforeTheFixedUpdateHooksSoTheStepFindsThemWhereTheyWalked) {
    loadYard();
    NavAgent& agent = walker();
    // The watcher sits on the agent's own object, so the position it notes is the one the agent
    // writes.
    auto* watcher = agent.gameObject().addComponent<StepWatcher>();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));
    stepUntil([&] { return watcher->seen.size() >= 30; }, 40);
    ASSERT_GE(watcher->seen.size(), 30u);
    // The step's hooks (and the simulation after them) see the walk of that same step: what the last hook saw is
    // where the agent now stands, and the agent was on its way by then.
    EXPECT_EQ(watcher->seen.back(), agent.transform().position());
    // Without this check an agent that stood still would pass the comparison above as well.
    EXPECT_GT(flatDistance(watcher->seen.front(), watcher->seen.back()), 1.0f);
}

TEST_F(NavTest, AnAgentTurnsTowardWhereItWalks) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));  // due east, no wall between
    // A condition that never holds turns the wait into a plain run of the given number of steps:
    // 50 steps are one second.
    stepUntil([] { return false; }, 50);
    const Vec3 forward = agent.transform().forward();
    // The forward vector has length one, so 0.95 along x allows about 18 degrees off due east.
    EXPECT_GT(forward.x, 0.95f);
}

TEST_F(NavTest, DestinationsOffTheMeshSnapOrFail) {
    loadYard();
    NavAgent& agent = walker();
    struct Case {
        const char* label;
        Vec3 target;
        bool accepted;
        Vec3 snapped;
    };
    const Case cases[] = {
        {"a stroll point in the air drops to the ground below", {0, 12, -6}, true, {0, 0, -6}},
        {"a point inside a wall moves beside it", {-8, 1, 0}, true, {-8, 0, -0.75f}},
        {"nothing within reach", {200, 0, 200}, false, {}},
    };
    // The refused target comes after two accepted ones on the same agent, so its checks also
    // demand that a refusal leaves no earlier path or pending request behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(agent.setDestination(c.target), c.accepted);
        if (!c.accepted) {
            stepUntil([] { return false; }, 5);
            EXPECT_FALSE(agent.hasPath());
            EXPECT_FALSE(agent.pathPending());
            EXPECT_EQ(agent.remainingDistance(), NavAgent::kNotArrived);
            continue;
        }
        EXPECT_LT(flatDistance(agent.destination(), c.snapped), 0.8f);
        EXPECT_NEAR(agent.destination().y, 0.0f, 0.3f);
    }
}

TEST_F(NavTest, StopHoldsTheAgentOnItsPathAndResumeCarriesOn) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));
    stepUntil([] { return false; }, 50);
    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    stepUntil([] { return false; }, 25);  // time to brake
    // The position is taken after half a second of braking; taken at the stop itself, the slide
    // would count against the 0.05 allowed below.
    const Vec3 held = agent.transform().position();
    stepUntil([] { return false; }, 50);
    EXPECT_LT(glm::distance(agent.transform().position(), held), 0.05f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);
    // The path and its distance survive the stop, which is why resuming needs no new destination.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 1.0f);
    agent.resume();
    EXPECT_GT(stepUntil([&] { return agent.remainingDistance() <= kArrived; }, 50 * 10), 0);
}

TEST_F(NavTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    loadYard();
    NavAgent& agent = walker();
    agent.stoppingDistance = 3.0f;
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));
    // Eight seconds let the agent settle, so the distance measured is where it came to rest and
    // not a point it was passing.
    stepUntil([] { return false; }, 50 * 8);
    const float left = flatDistance(agent.transform().position(), {6, 0, -10});
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.5f);
    EXPECT_LT(glm::length(agent.velocity()), 0.1f);
}

TEST_F(NavTest, WarpPlacesTheAgentAtOnceWithoutAPath) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));
    stepUntil([] { return false; }, 5);
    // The target is 2 above the ground and the agent must land on the ground. No step runs before
    // the checks, so the move has to happen within the call.
    ASSERT_TRUE(agent.warp({0, 2, 8}));
    EXPECT_LT(flatDistance(agent.transform().position(), {0, 0, 8}), 0.05f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.3f);
    EXPECT_FALSE(agent.hasPath());
    // More steps show that the agent does not set off again for the destination it had before the
    // warp.
    stepUntil([] { return false; }, 10);
    EXPECT_LT(flatDistance(agent.transform().position(), {0, 0, 8}), 0.05f);
    EXPECT_FALSE(agent.warp({100, 0, 100}));
}

TEST_F(NavTest, ADisabledAgentStandsAndAnEnabledOneCarriesOnFromWhereItsObjectIs) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));
    stepUntil([] { return false; }, 10);
    agent.setEnabled(false);
    // No step runs in between: switching the agent off takes it from the mesh at once.
    EXPECT_FALSE(agent.isOnNavMesh());
    const Vec3 held = agent.transform().position();
    stepUntil([] { return false; }, 50);
    // Exact equality is meant, as nothing may write the position while the agent is off.
    EXPECT_EQ(agent.transform().position(), held);
    // Game code moves the object while the agent is off (a respawn), then switches it on.
    agent.transform().setPosition({0, 0, -12});
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // No destination is set again: the one given before the agent was switched off still holds,
    // and the walk starts from (0, 0, -12).
    EXPECT_GT(stepUntil([&] { return agent.remainingDistance() <= kArrived; }, 50 * 10), 0);
}

TEST_F(NavTest, GameCodeMovingAWalkingAgentsObjectTeleportsIt) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({-6, 0, 10}));
    stepUntil([] { return false; }, 10);
    agent.transform().setPosition({-6, 0, 6});  // already past the wall
    stepUntil([] { return false; }, 2);
    // From (-6, 6) to (-6, 10) is 4 units, so a distance below 5 shows the path was measured anew
    // from the new place. The whole way round the wall is over 22.
    EXPECT_LT(agent.remainingDistance(), 5.0f);
    EXPECT_GT(stepUntil([&] { return agent.remainingDistance() <= kArrived; }, 50 * 3), 0);
}

TEST_F(NavTest, AWalkingAgentMovesEveryStepEvenWhenTheCrowdPlansForTwo) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));  // due east, no wall between
    stepUntil([] { return false; }, 40);             // up to speed
    Vec3 last = agent.transform().position();
    // At a speed of 3 and 0.02 s a step the stride is 0.06, and 0.048 to 0.072 passes. An agent
    // moving only every second step would show 0 and 0.12 in turn and fail.
    const float stride = agent.speed * world.time().fixedDeltaTime;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const float left = agent.remainingDistance();
        world.stepFrames(1);
        const Vec3 now = agent.transform().position();
        EXPECT_NEAR(flatDistance(now, last), stride, stride * 0.2f) << "the same pace at every step";
        EXPECT_NEAR(left - agent.remainingDistance(), stride, stride * 0.2f) << "the distance left shrinks with it";
        last = now;
    }
}

TEST_F(NavTest, GameCodePlacingAnAgentBetweenTwoPlannedStepsKeepsItThere) {
    loadYard();
    NavAgent& agent = walker();
    ASSERT_TRUE(agent.setDestination({6, 0, -10}));
    // The first placement comes after 10 steps. Four more steps and then 11 put the second after
    // 25, so one falls on an even step and the other on an odd one.
    for (int offset : {0, 1}) {  // once in each half of the crowd's two-step plan
        SCOPED_TRACE(offset);
        stepUntil([] { return false; }, 10 + offset);
        const Vec3 placed(0, 0, -12);
        agent.transform().setPosition(placed);
        world.stepFrames(1);
        EXPECT_LT(flatDistance(agent.transform().position(), placed), 0.2f);
        stepUntil([] { return false; }, 3);
        EXPECT_LT(flatDistance(agent.transform().position(), placed), 0.5f) << "it walks on from where it was put";
    }
}

TEST_F(NavTest, AgentsWaitForAMeshAndJoinTheNextOne) {
    GameObject& o = world.createObject("Early");
    NavAgent& agent = *o.addComponent<NavAgent>();
    EXPECT_FALSE(agent.isOnNavMesh());
    // With no mesh there is nothing to snap the target to, so it is refused.
    EXPECT_FALSE(agent.setDestination({0, 0, 0}));
    // From here on neither the early object nor its agent may be used, which is why the checks
    // below fetch the walker instead.
    loadYard();  // "Early" is unloaded with the old scene; the yard's own walker joins the new mesh
    stepUntil([] { return false; }, 1);
    EXPECT_TRUE(walker().isOnNavMesh());
    // A rebuilt mesh takes its agents over.
    ASSERT_TRUE(nav->build(world));
    // Joining a rebuilt mesh may take a step, so the destination is given only after one has run.
    stepUntil([] { return false; }, 1);
    EXPECT_TRUE(walker().isOnNavMesh());
    EXPECT_TRUE(walker().setDestination({6, 0, -10}));
    EXPECT_GT(stepUntil([&] { return walker().remainingDistance() <= kArrived; }, 50 * 10), 0);
}

TEST_F(NavTest, TwoAgentsWalkingAtEachOtherPassWithoutMeeting) {
    loadYard();
    NavAgent& a = walker();
    GameObject& other = world.createObject("Other");
    other.transform().setPosition({6, 0, -10});
    NavAgent& b = *other.addComponent<NavAgent>();
    // One step lets the new agent join the mesh before it is given a destination.
    stepUntil([] { return false; }, 1);
    ASSERT_TRUE(a.setDestination({6, 0, -10}));
    ASSERT_TRUE(b.setDestination({-6, 0, -10}));
    float closest = 100.0f;
    // The condition never ends the wait, so the smallest gap is taken over the full six seconds,
    // including the moment they pass.
    stepUntil(
        [&] {
            closest = std::min(closest, flatDistance(a.transform().position(), b.transform().position()));
            return false;
        },
        50 * 6);
    // The sum of the radii is the distance at which the two would touch; with radii of 0.5 the gap
    // must stay above 0.9, which allows a slight overlap.
    EXPECT_GT(closest, a.radius + b.radius - 0.1f);
}

}  // namespace
}  // namespace engine::test
