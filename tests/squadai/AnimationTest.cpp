// What the figure's animator hears from the agent, the death clip in place of the ragdoll, and the package's
// switches reached by name as the console reaches them.

#include "SquadFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "squadai/AgentAnimation.h"

namespace squadai::test {
namespace {

class AnimationTest : public SquadTest {
protected:
    /// An agent whose figure has an animator with the parameters the animation component drives.
    Agent animated(const std::string& name, const engine::Vec3& at) {
        Agent a = agent(name, at, Side::Enemy);
        a.root->setActive(false);
        animator = a.root->addComponent<engine::Animator>();
        for (const char* trigger : {"Fire", "Reload", "Hit", "Death"}) {
            animator->addParameter(trigger, engine::AnimatorParameterType::Trigger);
        }
        animator->addParameter("Speed", engine::AnimatorParameterType::Float);
        animator->addParameter("Aim", engine::AnimatorParameterType::Bool);
        animator->addParameter("Crouch", engine::AnimatorParameterType::Bool);
        a.root->addComponent<AgentAnimation>();
        a.root->setActive(true);
        return a;
    }
    bool triggered(const char* name) const { return animator->parameter(name)->boolValue; }

    engine::Animator* animator = nullptr;
};

TEST_F(AnimationTest, TheAnimatorFollowsWalkingAimingFiringAndHits) {
    Agent a = animated("Agent", {0, 0, 0});
    a.mind->SetAgentType(AgentType::Berserker);
    a.mind->closeInDistance = 40.0f;  // it stands where it sees its enemy
    a.mind->OverrideMoveTo({0, 0, -20});
    run(1.0f);
    EXPECT_NEAR(animator->getFloat("Speed"), a.mind->runSpeed, 0.01f);
    EXPECT_FALSE(animator->getBool("Aim"));
    EXPECT_FALSE(triggered("Fire"));
    a.mind->CancelOverrideBehaviour();
    player({0, 0, 15});
    run(2.0f);
    EXPECT_NEAR(animator->getFloat("Speed"), 0.0f, 0.01f);
    EXPECT_TRUE(animator->getBool("Aim"));
    EXPECT_TRUE(triggered("Fire"));
    EXPECT_FALSE(triggered("Hit"));
    a.bodyBox->ApplyDamage(1.0f, 0.0f, {0, 0, 1}, nullptr, true);
    EXPECT_TRUE(triggered("Hit"));
    EXPECT_FALSE(triggered("Death"));
}

// An agent that dies by its death clip keeps its limbs kinematic and its animator running.
TEST_F(AnimationTest, TheDeathAnimationReplacesTheRagdollWhenTheAgentUsesIt) {
    Agent a = animated("Agent", {0, 0, 0});
    a.health->useDeathAnimation = true;
    a.headBox->ApplyDamage(500.0f, 5.0f, {0, 0, 1}, nullptr, true);
    ASSERT_TRUE(a.health->limp());
    EXPECT_TRUE(triggered("Death"));
    EXPECT_TRUE(animator->isActiveAndEnabled());
    for (engine::Rigidbody* limb : a.health->ragdollBodies()) {
        EXPECT_TRUE(limb->isKinematic());
    }
    EXPECT_FALSE(a.gun->isActiveAndEnabled());
}

// Scripts and scene files reach the switches and the agent's state by name.
TEST_F(AnimationTest, TheConsoleReachesTheSwitchesAndTheAgentsState) {
    const engine::StaticInfo* frozen = engine::Registry::instance().findStatic("SquadController.Frozen");
    ASSERT_NE(frozen, nullptr);
    ASSERT_TRUE(frozen->set(engine::Value(true)));
    EXPECT_TRUE(SquadController::isFrozen());
    engine::resetStatics();
    EXPECT_FALSE(SquadController::isFrozen());
    Agent a = agent("Agent", {0, 0, 0}, Side::Enemy);
    const engine::FieldInfo* activity = a.mind->type().findField("activity");
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(engine::formatValue(activity->get(*a.mind)), "Idle");
    EXPECT_FALSE(activity->set(*a.mind, engine::Value(2))) << "state is read, not written";
    const engine::FieldInfo* idle = a.mind->type().findField("idleBehaviour");
    ASSERT_NE(idle, nullptr);
    ASSERT_TRUE(idle->set(*a.mind, engine::Value("Patrol")));
    EXPECT_EQ(a.mind->idleBehaviour, IdleBehaviour::Patrol);
    EXPECT_TRUE(a.mind->callOperation("SetIdleBehaviour", {engine::Value(3)}));
    EXPECT_EQ(a.mind->idleBehaviour, IdleBehaviour::Wander);
}

}  // namespace
}  // namespace squadai::test
