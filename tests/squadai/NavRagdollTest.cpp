// Agents on a navigation mesh, and figures with a jointed ragdoll.

#include "SquadFixture.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace squadai::test {
namespace {

class NavRagdollTest : public SquadTest {
protected:
    NavRagdollTest() {
        engine::registerNavTypes();
        nav = &world.addSystem<engine::NavSystem>();
    }

    /// An agent whose legs are a nav-mesh agent.
    Agent walker(const std::string& name, const engine::Vec3& at, Side side) {
        Agent a = agent(name, at, side);
        a.root->setActive(false);
        a.root->addComponent<engine::NavAgent>();
        a.root->setActive(true);
        a.mind->Reinitialization();  // its legs are the nav agent from now on
        return a;
    }

    engine::NavSystem* nav = nullptr;
};

// A wall stands between an agent and its patrol post: over the mesh it walks round the wall's end, where a
// straight line would have gone through.
TEST_F(NavRagdollTest, AnAgentWalksTheMeshRoundAWallToItsPost) {
    wall("Wall", {0, 1.5f, 0}, {16, 3, 0.5f});
    engine::GameObject& post = world.createObject("Post");
    post.transform().setPosition({0, 0, 8});
    ASSERT_TRUE(nav->build(world));
    Agent a = walker("Walker", {0, 0, -8}, Side::Enemy);
    a.mind->SetPatrolNode(&post);
    a.mind->SetIdleBehaviour(IdleBehaviour::Patrol);
    float widest = 0.0f;
    for (int i = 0; i < 30 * 60 && engine::math::distance(a.position(), post.transform().position()) > 1.0f; ++i) {
        world.stepFrames(1);
        widest = std::max(widest, std::abs(a.position().x));
    }
    EXPECT_LT(engine::math::distance(a.position(), post.transform().position()), 1.0f);
    EXPECT_GT(widest, 7.5f) << "it went round the wall's end";
}

// Frozen, an agent on the mesh stands; switched off, it stops at once even with a path under way.
TEST_F(NavRagdollTest, FreezingOrSwitchingOffStopsAWalkerOnTheMesh) {
    ASSERT_TRUE(nav->build(world));
    Agent a = walker("Walker", {0, 0, 0}, Side::Enemy);
    a.mind->OverrideMoveTo({0, 0, 30});
    run(1.0f);
    ASSERT_GT(a.position().z, 1.0f);
    SquadController::Frozen = true;
    run(0.5f);  // it slows to a halt
    engine::Vec3 at = a.position();
    run(2.0f);
    EXPECT_LT(engine::math::distance(a.position(), at), 0.05f);
    SquadController::Frozen = false;
    run(1.0f);
    EXPECT_GT(a.position().z, at.z + 1.0f);
    a.mind->setEnabled(false);
    run(0.5f);
    at = a.position();
    run(2.0f);
    EXPECT_LT(engine::math::distance(a.position(), at), 0.05f);
}

// A figure with a jointed ragdoll: death releases it once, with the nav agent off the crowd; the respawn resets it.
TEST_F(NavRagdollTest, DeathReleasesTheJointedRagdollOnceAndRespawnResetsIt) {
    SquadController::RemoveDeadAgents = false;
    ASSERT_TRUE(nav->build(world));
    Agent a = walker("Figure", {0, 0, 0}, Side::Enemy);
    a.root->setActive(false);
    engine::RagdollJoint* neck = a.headBox->gameObject().addComponent<engine::RagdollJoint>();
    neck->connectedBody = a.bodyBox->body();
    neck->anchor = {0, -0.15f, 0};
    engine::Ragdoll* ragdoll = a.root->addComponent<engine::Ragdoll>();
    a.root->setActive(true);
    ASSERT_EQ(ragdoll->bodies().size(), 2u);
    a.headBox->ApplyDamage(500.0f, 5.0f, {0, 0, 1}, nullptr, true);
    EXPECT_TRUE(ragdoll->released());
    EXPECT_TRUE(neck->active());
    EXPECT_FALSE(a.root->getComponent<engine::NavAgent>()->isActiveAndEnabled());
    a.bodyBox->ApplyDamage(500.0f, 5.0f, {0, 0, 1}, nullptr, true);
    run(3.0f);
    EXPECT_EQ(a.health->timesWentLimp(), 1);
    EXPECT_LT(a.headBox->transform().position().y, 1.0f) << "the head came down";
    a.health->revive(100.0f);
    EXPECT_FALSE(ragdoll->released());
    EXPECT_TRUE(a.headBox->body()->isKinematic());
    EXPECT_TRUE(a.root->getComponent<engine::NavAgent>()->isActiveAndEnabled());
}

}  // namespace
}  // namespace squadai::test
