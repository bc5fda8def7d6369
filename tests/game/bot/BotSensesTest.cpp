// What the bot makes of the first thing a shot would meet: enemies it may kill now, everyone it must spare, and
// what does not count.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bot/BotSenses.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/civilians/CivilianController.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class BotSensesTest : public PlayerFixture {
protected:
    /// An agent numbered in creation order, with a head hit box.
    AIHealth& agent(const std::string& name, bool enemy = true) {
        engine::GameObject& root = world.createObject(name);
        auto* health = root.addComponent<AIHealth>();
        health->CheckIsAIteam = enemy;
        engine::GameObject& head = world.createObject("NeckHead", &root);
        head.setTag("HitBox");
        head.addComponent<engine::BoxCollider>();
        head.addComponent<AIHitBox>()->IsAITeam = enemy;
        world.stepFrames(1);
        return *health;
    }
    static engine::GameObject& headOf(AIHealth& health) { return *health.gameObject().child(0); }
};

TEST_F(BotSensesTest, EachPartIsJudgedByTheRulesOfTheMoment) {
    AIHealth& first = agent("Agent 1");
    AIHealth& second = agent("Agent 2");
    AIHealth& ally = agent("Ally", false);
    engine::GameObject& civilian = world.createObject("Civilian");
    civilian.setTag("civilian");
    civilian.addComponent<CivilianController>();
    engine::GameObject& arm = world.createObject("Arm", &civilian);
    arm.setTag("Hitbox");
    engine::GameObject& rock = world.createObject("Rock");
    ASSERT_EQ(first.AiRandomNumber + 1, second.AiRandomNumber);

    EXPECT_EQ(bot::judge(headOf(first)), bot::Verdict::Enemy);
    EXPECT_EQ(bot::judge(headOf(ally)), bot::Verdict::Spare);
    EXPECT_EQ(bot::judge(arm), bot::Verdict::Spare);
    EXPECT_EQ(bot::judge(civilian), bot::Verdict::Spare);
    EXPECT_EQ(bot::judge(rock), bot::Verdict::Nothing);
    EXPECT_EQ(bot::ownerOf(headOf(first)), &first.gameObject());
    EXPECT_EQ(bot::ownerOf(arm), &civilian);

    // The secret agent of the free world is spared.
    UIcontrol::isAiNotToKill = true;
    UIcontrol::AiPlayerNotToKill = second.AiRandomNumber;
    EXPECT_EQ(bot::judge(headOf(second)), bot::Verdict::Spare);
    EXPECT_EQ(bot::judge(headOf(first)), bot::Verdict::Enemy);
    UIcontrol::isAiNotToKill = false;

    // In serial order only the lowest number left may die; once it has, the next.
    UIcontrol::isSerialAiTarget = true;
    EXPECT_EQ(bot::judge(headOf(second)), bot::Verdict::Spare);
    first.Isdead = true;
    EXPECT_EQ(bot::judge(headOf(first)), bot::Verdict::Nothing) << "a counted body is scenery";
    EXPECT_EQ(bot::judge(headOf(second)), bot::Verdict::Enemy);
}

TEST_F(BotSensesTest, TheEnemiesAreTheLivingOnesTheRulesLetDie) {
    AIHealth& first = agent("Agent 1");
    agent("Agent 2");
    agent("Ally", false);
    ASSERT_EQ(bot::enemies(world).size(), 2u);
    EXPECT_EQ(bot::enemies(world)[0].parts.at(0).get(), &headOf(first));
    first.health = 0.0f;
    EXPECT_EQ(bot::enemies(world).size(), 1u);
}

}  // namespace
}  // namespace game::testing
