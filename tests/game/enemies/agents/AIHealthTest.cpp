// What an agent's death means: a kill counted once on every path, the final bullet on the last kill (never after
// a failed objective, never from a hit that is not a bullet), support agents that count for nothing, numbered
// targets killed out of order, the agent to spare, the kill time limit, a finished team match, and the team
// battle respawn.

#include <gtest/gtest.h>

#include "engine/anim/CharacterPose.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/WorldMarks.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/HudRequests.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/Menupage.h"
#include "game/player/playercontroller.h"
#include "squadai/AimController.h"
#include "squadai/BehaviourController.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game::testing {
namespace {

class AIHealthTest : public AgentsFixture {
protected:
    void headShot(int index) { playerShot(head(index)); }
};

TEST_F(AIHealthTest, OneSniperHeadShotKillsAtEveryCareerHealth) {
    loadCareer(21);  // the table's strongest agents
    ASSERT_EQ(health(1).health, 300.0f);
    headShot(1);
    EXPECT_TRUE(health(1).Isdead);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_EQ(UIcontrol::NoofAIplayerkilledbyplayer, 1);
    EXPECT_TRUE(engine::Log::contains("Health script enemy killed"));
}

TEST_F(AIHealthTest, ADeadAgentFallsWhereItStoodAndStaysDown) {
    loadCareer(5);
    engine::GameObject& hips = *world.findPath("Spawners/Spawner 1/AIplayer_2/Hips");
    const engine::Vec3 standing = hips.transform().position();
    ASSERT_GT(standing.y, 0.9f);
    agent(1).Disableallcomponents();
    headShot(1);
    world.stepSeconds(3.0f);
    const engine::Vec3 lying = hips.transform().position();
    EXPECT_LT(lying.y, 0.5f);
    EXPECT_FALSE(agentObject(1).getComponent<engine::CharacterPose>()->enabled());
    EXPECT_FALSE(agent(1).Currentagent->enabled());
    world.stepSeconds(2.0f);
    EXPECT_LT(engine::math::distance(hips.transform().position(), lying), 0.2f);  // settled, not dragged along
}

TEST_F(AIHealthTest, BodyShotsLowerTheHealthByThePartsMultiplierAndFillTheBar) {
    loadCareer(5);
    const engine::WorldBar& bar = *agent(1).Thischeckmapbj->Healthbarimg;
    playerShot(chest(1), 20.0f);
    EXPECT_EQ(health(1).health, 110.0f);
    EXPECT_TRUE(health(1).isHitBullet);
    EXPECT_FLOAT_EQ(bar.fill, 1.0f);  // the bar shows the health before each hit
    playerShot(part(1, "Hips/LeftLeg"), 20.0f);
    EXPECT_EQ(health(1).health, 95.0f);  // a thigh is worth three quarters
    EXPECT_FLOAT_EQ(bar.fill, 110.0f / 130.0f);
    EXPECT_FALSE(health(1).Isdead);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
}

TEST_F(AIHealthTest, ADeadAgentIsCountedOnceWhateverHitsItAfterwards) {
    loadCareer(5);
    shootDead(1);
    ASSERT_EQ(UIcontrol::Noofenemieskilled, 1);
    // The corpse keeps its colliders: more shots, and another agent's bullet, find it again.
    headShot(1);
    playerShot(chest(1));
    chest(1).ApplyDamage(5.0f, 10.0f, engine::Vec3{1.0f, 0.0f, 0.0f}, &agentObject(2), false);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_EQ(UIcontrol::NoofAIplayerkilledbyplayer, 1);
    EXPECT_EQ(health(1).timesWentLimp(), 1);
}

TEST_F(AIHealthTest, ADeathOffTheMapLeavesTheListAndShowsTheCount) {
    loadCareer(5);
    auto* target = world.createObject("Target Text").addComponent<engine::Text>();
    hud().Targettext = target;
    CheckMapobject& marker = *agent(2).Thischeckmapbj;
    ASSERT_TRUE(marker.Iconobj);
    shootDead(2);
    EXPECT_FALSE(marker.Iconobj->activeSelf());
    EXPECT_TRUE(marker.DontChecknow);
    EXPECT_EQ(hud().AllAIagents.size(), 2u);
    for (const auto& a : hud().AllAIagents) {
        EXPECT_NE(a.get(), &agent(2));
    }
    EXPECT_TRUE(health(2).limp());
    EXPECT_FALSE(health(2).enabled());
    EXPECT_EQ(target->text, "1 / 3");
}

TEST_F(AIHealthTest, TheLastKillStartsTheFinalBulletWithTheAgentFrozenAndCountedOnce) {
    loadCareer(5);
    shootDead(1);
    shootDead(2);
    ASSERT_FALSE(player().Finalbulletnow);
    UIcontrol::Enablezoom = true;
    headShot(3);
    EXPECT_TRUE(player().Finalbulletnow);
    EXPECT_TRUE(engine::Log::contains("Enable Final bullet now 44444"));
    EXPECT_FALSE(UIcontrol::Enablezoom);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
    AIproperties& last = agent(3);
    EXPECT_TRUE(health(3).Isdead);
    EXPECT_FALSE(health(3).limp());  // the final bullet drops the body when it arrives
    EXPECT_FALSE(last._Basescriptref->enabled());
    EXPECT_FALSE(last._Gunscript->enabled());
    EXPECT_FALSE(last._Rotatetoaimref->enabled());
    // A stray bullet during the flight counts nothing more; the bullet's own strike still drops the body.
    chest(3).ApplyDamage(5.0f, 10.0f, engine::Vec3{1.0f, 0.0f, 0.0f}, &agentObject(1), false);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 3);
    health(3).DeathCheck();
    EXPECT_TRUE(health(3).limp());
}

TEST_F(AIHealthTest, OnlyABulletFromAnEnemyKillThatReachesTheTargetStartsTheFinalBullet) {
    struct Case {
        const char* name;
        bool fromBullet;
        bool helpAgent;
        int killsCounted;
    };
    for (const Case c : {Case{"a hit that is no bullet", false, false, 3}, Case{"a support agent", true, true, 2}}) {
        loadCareer(5);
        shootDead(1);
        shootDead(2);
        health(3).isHelpAi = c.helpAgent;
        squadai::DamageInfo hit;
        hit.amount = 500.0f;
        hit.fromBullet = c.fromBullet;
        health(3).damage(hit);
        EXPECT_TRUE(health(3).limp()) << c.name;
        EXPECT_FALSE(player().Finalbulletnow) << c.name;
        EXPECT_EQ(UIcontrol::Noofenemieskilled, c.killsCounted) << c.name;
    }
}

TEST_F(AIHealthTest, AFailedObjectiveEndsTheLevelWithNoFinalBullet) {
    struct Case {
        const char* name;
        bool serial;
        bool spare;
        int killedLast;
    };
    for (const Case c : {Case{"numbered targets out of order", true, false, 1}, Case{"the agent to spare", false, true, 3}}) {
        UIcontrol::isSerialAiTarget = c.serial;
        UIcontrol::isAiNotToKill = c.spare;
        loadCareer(5);
        UIcontrol::AiPlayerNotToKill = c.spare ? 3 : 0;
        UIcontrol::Leveltarget = 3;  // every agent counts, so that the last kill reaches the target
        for (int i = 1; i <= 3; ++i) {
            if (i != c.killedLast) {
                shootDead(i);
            }
        }
        EXPECT_EQ(hud::levelFailRequested(), c.serial) << c.name;  // out of order from the first kill
        headShot(c.killedLast);
        EXPECT_TRUE(hud::levelFailRequested()) << c.name;
        EXPECT_EQ(UIcontrol::Noofenemieskilled, 3) << c.name;
        EXPECT_FALSE(player().Finalbulletnow) << c.name;
        EXPECT_TRUE(health(c.killedLast).limp()) << c.name;
    }
}

TEST_F(AIHealthTest, AHitAgentLeftAliveFailsTheLevelWhenItsTimeRunsOut) {
    UIcontrol::isKillAiWithinTime = true;
    loadCareer(5);
    playerShot(chest(1), 10.0f);
    world.stepSeconds(5.05f);
    EXPECT_EQ(health(1).AiKillTimer, 5);
    // The countdown stands still while the final bullet flies.
    player().Finalbulletnow = true;
    world.stepSeconds(3.0f);
    EXPECT_EQ(health(1).AiKillTimer, 5);
    player().Finalbulletnow = false;
    EXPECT_FALSE(hud::levelFailRequested());
    world.stepSeconds(5.1f);
    EXPECT_EQ(health(1).AiKillTimer, 0);
    EXPECT_TRUE(hud::levelFailRequested());
    EXPECT_EQ(health(2).AiKillTimer, 10);  // never hit
}

TEST_F(AIHealthTest, DamageAfterATeamMatchEndedIsIgnored) {
    loadCareer(5);
    Teammodehandler::Stopchecking = true;
    headShot(1);
    EXPECT_EQ(health(1).health, 130.0f);
    EXPECT_FALSE(health(1).isHitBullet);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
}

TEST_F(AIHealthTest, ATeamBattleDeathScoresAndTheAgentRespawnsAtItsStart) {
    Menupage::IsSolomode = false;
    Teammodehandler::AIteamhealthvalue = 100;
    loadSkirmish();
    engine::GameObject& enemyObject = *object("Spawners/Spawner 1").findChild("Soldier");
    engine::GameObject& shooterObject = *object("Spawners/Spawner 2").findChild("Soldier");
    auto& enemy = *enemyObject.getComponent<AIproperties>();
    auto& shooter = *shooterObject.getComponent<AIproperties>();
    auto& enemyHealth = *enemyObject.getComponent<AIHealth>();
    AIHitBox& enemyHead = *enemyObject.getComponentInChildren<AIHitBox>();
    engine::GameObject& neck = *enemyObject.findPath("Hips/Chest/Head/NeckHead");
    neck.setName("NeckHeadshot");  // as the player's rifle marks a head shot it counted
    enemyHead.ApplyDamage(500.0f, 10.0f, engine::Vec3{0.0f, 0.0f, 1.0f}, &shooterObject, false);
    EXPECT_TRUE(enemyHealth.Isdead);
    EXPECT_EQ(enemy.Nooftimesdied, 1);
    EXPECT_EQ(shooter.Noofenemieskilledbyme, 1);
    EXPECT_EQ(Teammodehandler::AIteammemberskilled, 1);
    EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
    EXPECT_FALSE(enemy._Gunscript->enabled());
    EXPECT_TRUE(enemy.Thischeckmapbj->Iconobj->activeSelf());  // team battle keeps the marker

    enemyObject.transform().setPosition(engine::Vec3{3.0f, 0.0f, 3.0f});
    world.stepSeconds(2.9f);
    EXPECT_TRUE(enemyHealth.Isdead);
    world.stepSeconds(0.3f);  // 3 s, then 0.1 s to settle
    EXPECT_FALSE(enemyHealth.Isdead);
    EXPECT_FALSE(enemyHealth.limp());
    EXPECT_EQ(enemyHealth.health, 100.0f);
    EXPECT_TRUE(enemy._Gunscript->enabled());
    EXPECT_TRUE(enemy._Basescriptref->engaging());
    EXPECT_TRUE(enemyObject.getComponent<engine::CharacterPose>()->enabled());
    EXPECT_TRUE(enemy.Currentagent->enabled());
    EXPECT_EQ(neck.name(), "NeckHead");  // the new life's head shot counts again
    const engine::Vec3 at = enemyObject.transform().position();
    EXPECT_NEAR(at.x, -9.0f, 0.5f);  // no handler to pick a spawn point: where it was created
    EXPECT_NEAR(at.z, 14.0f, 0.5f);

    // A death just before the match stops is final: the respawn finds the match over.
    enemyHead.ApplyDamage(500.0f, 10.0f, engine::Vec3{0.0f, 0.0f, 1.0f}, &shooterObject, false);
    EXPECT_EQ(enemy.Nooftimesdied, 2);
    Teammodehandler::Stopchecking = true;
    world.stepSeconds(3.5f);
    EXPECT_TRUE(enemyHealth.Isdead);
    EXPECT_FALSE(enemy._Gunscript->enabled());
}

}  // namespace
}  // namespace game::testing
