// A fight to the death, the clean-up after it, the respawn, squads and the pools.

#include "SquadFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/SquadLeader.h"

namespace squadai::test {
namespace {

using LifecycleTest = SquadTest;

// Two agents of opposite sides in the open shoot it out with pooled bullets until one goes limp; two of one
// side beside each other never fire.
TEST_F(LifecycleTest, TeamsFightEachOtherAndTeamMatesDoNot) {
    SquadController::RemoveDeadAgents = false;
    Agent red = agent("Red", {0, 0, 0}, Side::Enemy);
    Agent blue = agent("Blue", {0, 0, 25}, Side::Ally);
    // Far beyond anyone's notice distance from the fight.
    Agent mateA = agent("MateA", {400, 0, 0}, Side::Enemy);
    Agent mateB = agent("MateB", {400, 0, 20}, Side::Enemy);
    for (const Agent* a : {&red, &blue}) {
        a->mind->SetAgentType(AgentType::Berserker);
        a->mind->closeInDistance = 30.0f;  // both stand and fire
    }
    for (int i = 0; i < 60 && red.health->living() && blue.health->living(); ++i) {
        run(1.0f);
    }
    EXPECT_TRUE(red.health->limp() != blue.health->limp()) << "one of them fell";
    EXPECT_LT(red.health->health + blue.health->health, 100.0f);
    EXPECT_GT(red.gun->shotsFired(), 0);
    EXPECT_GT(blue.gun->shotsFired(), 0);
    EXPECT_EQ(mateA.gun->shotsFired() + mateB.gun->shotsFired(), 0);
    EXPECT_FLOAT_EQ(mateA.health->health + mateB.health->health, 200.0f);
}

// In solo play the mind goes with the death and the body after the removal delay; with the switch off (team
// battle) nothing is removed.
TEST_F(LifecycleTest, SoloPlayRemovesTheMindAtDeathAndTheBodyAfterTheDelay) {
    bool solo = true;
    SquadController::removeDeadAgentsWhen = [&solo] { return solo; };
    Agent a = agent("Solo", {0, 0, 0}, Side::Enemy);
    a.health->bodyRemovalDelay = 6.0f;
    engine::Ref<engine::GameObject> body = a.root;
    engine::Ref<BehaviourController> mind = a.mind;
    a.headBox->ApplyDamage(100.0f, 0.0f, {0, 0, 1}, nullptr, true);
    world.stepFrames(1);
    EXPECT_FALSE(mind) << "the mind goes at once";
    ASSERT_TRUE(body);
    run(5.8f);
    EXPECT_TRUE(body) << "still lying there";
    run(0.4f);
    EXPECT_FALSE(body);

    solo = false;
    Agent b = agent("Team", {10, 0, 0}, Side::Enemy);
    engine::Ref<engine::GameObject> teamBody = b.root;
    b.headBox->ApplyDamage(100.0f, 0.0f, {0, 0, 1}, nullptr, true);
    run(20.0f);
    ASSERT_TRUE(teamBody);
    EXPECT_NE(b.root->getComponent<BehaviourController>(), nullptr);
    EXPECT_TRUE(b.health->limp());
}

// A dead agent revived and re-initialised acts like a new one: it walks, notices and fires again.
TEST_F(LifecycleTest, ReinitialisationMakesADeadAgentActAnew) {
    SquadController::RemoveDeadAgents = false;
    TargetRecord& target = player({0, 0, 20});
    wall("Screen", {0, 1.5f, 10}, {4, 3, 0.5f});
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    a.mind->SetIdleBehaviour(IdleBehaviour::Wander);
    a.headBox->ApplyDamage(100.0f, 0.0f, {0, 0, 1}, nullptr, true);
    run(2.0f);
    ASSERT_TRUE(a.health->limp());
    // The respawn: to a fresh spot with the player in view, then the package's re-initialisation.
    a.root->transform().setPosition({10, 0, 0});
    a.health->revive(100.0f);
    a.mind->Reinitialization();
    a.record->Reinitialization();
    EXPECT_FALSE(a.mind->stopped());
    EXPECT_TRUE(controller->contains(*a.record));
    for (engine::Rigidbody* limb : a.health->ragdollBodies()) {
        EXPECT_TRUE(limb->isKinematic());
    }
    const int32_t shots = a.gun->shotsFired();
    run(4.0f);
    EXPECT_TRUE(a.record->sees(target));
    EXPECT_EQ(a.mind->activity(), AgentActivity::Engage);
    EXPECT_GT(a.gun->shotsFired(), shots);
    EXPECT_GT(engine::math::distance(a.position(), engine::Vec3(10, 0, 0)), 0.5f) << "it moves again";
    a.headBox->ApplyDamage(100.0f, 0.0f, {0, 0, 1}, nullptr, true);
    EXPECT_EQ(a.health->timesWentLimp(), 2) << "and can die again";
}

// Handing a leader its followers makes each follow it while idle and join its fights.
TEST_F(LifecycleTest, FollowersKeepNearTheirLeaderAndJoinItsFights) {
    engine::GameObject& post = world.createObject("Post");
    post.transform().setPosition({0, 0, 30});
    Agent lead = agent("Leader", {0, 0, 0}, Side::Enemy);
    SquadLeader* leader = lead.root->addComponent<SquadLeader>();
    lead.mind->SetPatrolNode(&post);
    lead.mind->SetIdleBehaviour(IdleBehaviour::Patrol);
    std::vector<Agent> squad{agent("F1", {-5, 0, -5}, Side::Enemy), agent("F2", {5, 0, -5}, Side::Enemy)};
    std::vector<engine::Ref<SquadFollower>> members;
    for (Agent& f : squad) {
        members.emplace_back(f.root->addComponent<SquadFollower>());
    }
    leader->setFollowers(members);
    for (const auto& m : members) {
        EXPECT_EQ(m->leader.get(), leader);
    }
    run(30.0f);
    for (const Agent& f : squad) {
        EXPECT_LT(engine::math::distance(f.position(), lead.position()), 8.0f);
        EXPECT_EQ(f.mind->activity(), AgentActivity::Idle);
    }
    lead.mind->StartEngaging();
    world.stepFrames(2);
    for (const Agent& f : squad) {
        EXPECT_EQ(f.mind->activity(), AgentActivity::Engage);
    }
}

// A pool reuses what came back, grows up to its limit, and then hands out the item out longest.
TEST_F(LifecycleTest, APoolReusesGrowsAndRecycles) {
    engine::GameObject& holder = world.createObject("Pool");
    engine::GameObject& item = world.createObject("Spark", &holder);
    item.setActive(false);
    holder.setActive(false);
    ObjectPool* pool = holder.addComponent<ObjectPool>();
    pool->prefab = &item;
    pool->initialSize = 1;
    pool->maxSize = 2;
    holder.setActive(true);
    ASSERT_EQ(pool->size(), 1);
    engine::GameObject* first = pool->take({1, 0, 0}, engine::math::identity());
    world.stepFrames(1);
    engine::GameObject* second = pool->take({2, 0, 0}, engine::math::identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->size(), 2);
    EXPECT_EQ(pool->take({3, 0, 0}, engine::math::identity()), first) << "full: the oldest comes round";
    EXPECT_EQ(first->transform().position(), engine::Vec3(3, 0, 0));
    pool->release(*second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pool->take({4, 0, 0}, engine::math::identity()), second);
    EXPECT_EQ(pool->size(), 2);
    // Flashes come back by themselves after their life time.
    run(0.2f);
    EXPECT_EQ(flashes->outstanding(), 0);
    flashes->take({0, 0, 0}, engine::math::identity());
    EXPECT_EQ(flashes->outstanding(), 1);
    run(0.2f);
    EXPECT_EQ(flashes->outstanding(), 0);
}

}  // namespace
}  // namespace squadai::test
