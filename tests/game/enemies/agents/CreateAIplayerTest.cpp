// The spawners of the Skirmish yard: the agent's health by mode and level (the HUD's tables looked up by level
// number, with a fallback for levels the tables do not reach), the level's target, team battle's templates and
// teams, and the behaviour profile each spawner sets.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/WorldMarks.h"
#include "game/enemies/FreeWorldTargetPage.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIHealth.h"
#include "game/enemies/agents/AIHitBox.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/menu/Menupage.h"
#include "squadai/BehaviourController.h"
#include "squadai/CoverPoint.h"
#include "squadai/CoverFinder.h"
#include "squadai/TargetRecord.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game::testing {
namespace {

class CreateAIplayerTest : public AgentsFixture {};

TEST_F(CreateAIplayerTest, ACareerAgentTakesItsLevelsEntryOfTheHealthTable) {
    struct Case {
        int level;
        float health;
        bool fallback;  // the table has no entry: the spawner's own value, and a log line
    };
    // Level 21 is the last entry the table reaches, 22 the first beyond it, and 0 lies below the
    // first. Level 1 and the fallback both give 100, so the health alone cannot tell them apart;
    // the log line can.
    for (const Case c : {Case{1, 100, false}, Case{5, 130, false}, Case{21, 300, false}, Case{22, 100, true},
                         Case{100, 100, true}, Case{200, 100, true}, Case{0, 100, true}}) {
        // A search for level 1's line would also match the one for level 100, so no lines may
        // carry over from an earlier load.
        engine::Log::clearCaptured();
        loadCareer(c.level);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(health(i).health, c.health) << "level " << c.level << " agent " << i;
        }
        EXPECT_EQ(engine::Log::contains("has no entry for level " + std::to_string(c.level)), c.fallback)
            << "level " << c.level;
    }
}

TEST_F(CreateAIplayerTest, ChallengeAndFreeWorldHealthComeFromTheirOwnRules) {
    UIcontrol::isChallengeMode = true;
    LevelselectionPage::CurrentLevel = 2;
    // Not loadCareer, which would switch career mode on as well.
    loadSkirmish();
    EXPECT_EQ(health(1).health, 110);  // the challenge table, not the career one (100)

    struct Case {
        int difficulty;
        float health;
    };
    // The modes are separate flags and setting one does not clear another, so the challenge flag
    // has to be dropped by hand before the free world is tried.
    UIcontrol::isChallengeMode = false;
    UIcontrol::isFreeWorldMode = true;
    // Difficulties 0 to 2 have their own values; 7 is out of range and ends up with the same 100
    // as difficulty 0.
    for (const Case c : {Case{0, 100}, Case{1, 250}, Case{2, 400}, Case{7, 100}}) {
        FreeWorldTargetPage::AIDificulty = c.difficulty;
        // The career table would give 130 here, a value none of the cases expects.
        LevelselectionPage::CurrentLevel = 5;  // ignored in the free world
        loadSkirmish();
        EXPECT_EQ(health(2).health, c.health) << "difficulty " << c.difficulty;
    }
}

TEST_F(CreateAIplayerTest, EachSoloAgentRaisesTheTargetExceptTheOneToSpare) {
    loadCareer(5);
    // Each of the three spawners adds one to the target and takes the next number, so the numbers
    // run from 1 in spawner order.
    EXPECT_EQ(UIcontrol::Leveltarget, 3);
    EXPECT_EQ(UIcontrol::AiNummberIndex, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(health(i).AiRandomNumber, i);
    }
    // With an agent to spare among the numbered ones the target stays one below their number.
    UIcontrol::isAiNotToKill = true;
    // Career mode and level 5 are still held in the statics. The counts start again with the load:
    // the index is 3, not 6, and the target is 3 - 1 = 2.
    loadSkirmish();
    EXPECT_EQ(UIcontrol::AiNummberIndex, 3);
    EXPECT_EQ(UIcontrol::Leveltarget, 2);
}

TEST_F(CreateAIplayerTest, SoloAgentsAreEnemiesOfThePlayerAndLieInTheHudsList) {
    loadCareer(3);
    ASSERT_EQ(hud().AllAIagents.size(), 3u);
    EXPECT_EQ(hud().AllAiplayers.size(), 3u);
    AIproperties& a = agent(2);
    // The list keeps the spawners' order but counts from zero, so spawner 2's agent is entry 1.
    EXPECT_EQ(hud().AllAIagents[1].get(), &a);
    // The side is held in several places: the agent, its hit boxes, its health and the team ID of
    // its target script. They have to agree, as here with the AI team and ID 1.
    EXPECT_EQ(a.AIteamtype, AIproperties::Teamtype::AIteam);
    EXPECT_TRUE(head(2).IsAITeam);
    EXPECT_TRUE(health(2).CheckIsAIteam);
    EXPECT_EQ(a._Targetscriptref->teamID, 1);
    EXPECT_EQ(a._Gunscript->_AIpropertiesref.get(), &a);
    EXPECT_EQ(a._Gunscript->Bullettypevalue, 0);  // rifle bullets
    EXPECT_EQ(a.initalpos, (engine::Vec3{0.0f, 0.0f, 17.0f}));
    EXPECT_EQ(a.Initialhealthvalue, 110.0f);  // level 3
    EXPECT_EQ(a._Targetscriptref->noticeDistance, 10000.0f);  // the spawner's line of sight
}

TEST_F(CreateAIplayerTest, TheProfileFollowsTheTypeAndThePatrolNode) {
    struct Case {
        CreateAIplayer::AItype type;
        bool node;
        int levelselected;
        squadai::IdleBehaviour idle;
        squadai::AgentType style;
        float maxDistanceToCover;
    };
    using T = CreateAIplayer::AItype;
    using I = squadai::IdleBehaviour;
    using S = squadai::AgentType;
    // A follower wanders unless it has a patrol node or Levelselected is 1; either one makes it
    // patrol. A tactical agent searches even with Levelselected at 1, and only the node makes it
    // patrol. The style and the cover distance depend on the type alone: 999 for a follower, 20
    // for a tactical agent.
    for (const Case c : {Case{T::Followplayer, false, 0, I::Wander, S::Berserker, 999.0f},
                         Case{T::Followplayer, true, 0, I::Patrol, S::Berserker, 999.0f},
                         Case{T::Followplayer, false, 1, I::Patrol, S::Berserker, 999.0f},
                         Case{T::Tacticalplayer, false, 1, I::Search, S::Tactical, 20.0f},
                         Case{T::Tacticalplayer, true, 0, I::Patrol, S::Tactical, 20.0f}}) {
        UIcontrol::Levelselected = c.levelselected;
        // Loading afresh for each case brings the target back to 3, so the extra spawner always
        // makes it 4.
        loadCareer(2);
        engine::GameObject& spawnerObject = world.createObject("Extra Spawner");
        // The spawner does its work when its object becomes active. Keeping the object inactive
        // while the component is added lets the type and the node be set first; otherwise it would
        // spawn with the defaults.
        spawnerObject.setActive(false);
        auto* spawner = spawnerObject.addComponent<CreateAIplayer>();
        spawner->Currentplayertype = c.type;
        if (c.node) {
            spawner->Patrolingnode = &object("Spawners/Patrol Node");
        }
        spawnerObject.setActive(true);
        // The agent is there as soon as the object is activated, with no frame stepped in between.
        ASSERT_TRUE(spawner->obj);
        const AIproperties& a = *spawner->obj->getComponent<AIproperties>();
        EXPECT_EQ(a._Basescriptref->idleBehaviour, c.idle) << static_cast<int>(c.type) << c.node << c.levelselected;
        EXPECT_EQ(a._Basescriptref->agentType, c.style);
        EXPECT_EQ(a._Coverfinderref->maxDistanceToCover, c.maxDistanceToCover);
        EXPECT_EQ(a._Coverfinderref->minDistanceBetweenCovers, 20.0f);
        // The route holds just the given node. The follower that patrols because of Levelselected
        // therefore has an empty route.
        EXPECT_EQ(a._Basescriptref->patrolRoute.size(), c.node ? 1u : 0u);
        EXPECT_EQ(UIcontrol::Leveltarget, 4);
    }
}

TEST_F(CreateAIplayerTest, TeamBattleSpawnsBothSidesWithoutRaisingTheTarget) {
    Menupage::IsSolomode = false;
    Teammodehandler::Playerteamhealthvalue = 180;
    Teammodehandler::AIteamhealthvalue = 150;
    // loadScene alone, not loadSkirmish, so that the ally's spawner joins the yard before the
    // first frame is run.
    loadScene("Skirmish");
    engine::GameObject& allyObject = world.createObject("Ally Spawner");
    allyObject.setActive(false);
    auto* allySpawner = allyObject.addComponent<CreateAIplayer>();
    // The yard's own spawners make enemies, so a spawner for the player's side has to be added.
    allySpawner->_Currentplayerteamtype = CreateAIplayer::PlayerTeam::PlayerTeam;
    allyObject.setActive(true);
    world.stepFrames(1);
    // Four agents have been spawned by now, and none of them has raised the target.
    EXPECT_EQ(UIcontrol::Leveltarget, 0);
    EXPECT_TRUE(engine::Log::contains("Create player 180 Create AIplayer 150"));

    ASSERT_TRUE(allySpawner->obj);
    const AIproperties& ally = *allySpawner->obj->getComponent<AIproperties>();
    EXPECT_EQ(allySpawner->obj->name(), "Soldier");  // no handler to give names
    EXPECT_EQ(ally.AIteamtype, AIproperties::Teamtype::Playerteam);
    EXPECT_EQ(ally._Healthscriptref->health, 180.0f);
    EXPECT_FALSE(ally._Healthscriptref->CheckIsAIteam);
    EXPECT_FALSE(ally._Gunscript->IsAITeam);
    // Each hit box carries its own copy of the side, so a single part left on the AI team would
    // show here. The cast to a reference throws if a part is not an AIHitBox.
    for (squadai::HitBox* p : ally._Healthscriptref->hitBoxes()) {
        EXPECT_FALSE(dynamic_cast<AIHitBox&>(*p).IsAITeam) << p->gameObject().name();
    }
    EXPECT_EQ(ally._Targetscriptref->teamID, 2);
    ASSERT_TRUE(ally.Thischeckmapbj && ally.Thischeckmapbj->MiniMap);
    const engine::Color icon = ally.Thischeckmapbj->MiniMap->color;
    EXPECT_GT(icon.g, 0.8f);  // allies are green on the map
    EXPECT_LT(icon.r, 0.3f);
    EXPECT_EQ(ally.Thischeckmapbj->Healthbarimg->fillColor.g, 0.85f);  // and their bar too
    // The ally's own ID, 2, is not in the list, while the enemies' ID, 1, comes first.
    EXPECT_EQ(ally._Targetscriptref->enemyTeamIDs, (std::vector<int32_t>{1, 0, 3}));

    const engine::GameObject* enemyObject = object("Spawners/Spawner 1").findChild("Soldier");
    ASSERT_NE(enemyObject, nullptr);
    const AIproperties& enemy = *enemyObject->getComponent<AIproperties>();
    EXPECT_EQ(enemy.AIteamtype, AIproperties::Teamtype::AIteam);
    // The two sides draw on separate statics: 180 for the ally above, 150 here.
    EXPECT_EQ(enemy._Healthscriptref->health, 150.0f);
    EXPECT_EQ(enemy._Targetscriptref->teamID, 1);
    EXPECT_TRUE(enemy._Basescriptref->engaging());
}

}  // namespace
}  // namespace game::testing
