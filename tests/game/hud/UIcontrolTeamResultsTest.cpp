// The agents frozen at the level's end and on the resume page, and the team battle's result on the Skirmish yard:
// the banner once, then the score table with each side's agents and the player in the sixth row.

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/hud/UIcontrol.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game {
namespace {

class TeamResults : public testing::AgentsFixture {
protected:
    bool shown(const std::string& path) { return object("HUD/" + path).activeInHierarchy(); }
    std::string row(const char* side, int r, const char* part) {
        const std::string path = std::string("HUD/Teammodepage/Panel/") + side + "Table/Row" + std::to_string(r) +
                                 "/" + part;
        return object(path).getComponent<engine::Text>()->text;
    }
    std::string total(const char* side) {
        return object(std::string("HUD/Teammodepage/Panel/") + side + "Table/Total/Value")
            .getComponent<engine::Text>()
            ->text;
    }
    /// Agent 1 on the player's side with 2 kills and a death; agents 2 and 3 against, with 3 and 1 kills.
    void scoreTheAgents() {
        agent(1).AIteamtype = AIproperties::Teamtype::Playerteam;
        agent(1).Noofenemieskilledbyme = 2;
        agent(1).Nooftimesdied = 1;
        agent(2).Noofenemieskilledbyme = 3;
        agent(3).Noofenemieskilledbyme = 1;
        agent(3).Nooftimesdied = 2;
        UIcontrol::NoofAIplayerkilledbyplayer = 4;
        UIcontrol::Nooftimesplayeredead = 1;
    }
    bool gunOn(int index) { return agent(index)._Gunscript->enabled(); }
};

TEST_F(TeamResults, TheBannerShowsOnceThenTheTableScoresBothSides) {
    loadCareer(5);
    scoreTheAgents();
    UIcontrol& hud = *UIcontrol::Obj;
    hud.Showteamvictorypage();
    hud.Showteamdefeatpage();  // both reported: the first stands
    EXPECT_TRUE(shown("Teamprelevelstatsset/Victory"));
    EXPECT_FALSE(shown("Teamprelevelstatsset/Defeat"));
    EXPECT_FALSE(shown("Controls"));
    EXPECT_FALSE(gunOn(2)) << "the agents stop fighting at the result";

    world.stepSeconds(1.1f);
    EXPECT_EQ(row("Player", 0, "Name"), agentObject(1).name());
    EXPECT_EQ(row("Player", 0, "Kills"), "2");
    EXPECT_EQ(row("Player", 0, "Deaths"), "1");
    EXPECT_EQ(row("Player", 1, "Name"), "");
    EXPECT_EQ(row("Player", 5, "Name"), "YOU");
    EXPECT_EQ(row("Player", 5, "Kills"), "4");
    EXPECT_EQ(row("Player", 5, "Deaths"), "1");
    EXPECT_EQ(total("Player"), "6");
    EXPECT_EQ(row("AI", 0, "Name"), agentObject(2).name());
    EXPECT_EQ(row("AI", 1, "Kills"), "1");
    EXPECT_EQ(row("AI", 1, "Deaths"), "2");
    EXPECT_EQ(row("AI", 2, "Name"), "");
    EXPECT_EQ(total("AI"), "4");

    world.stepSeconds(2.0f);
    EXPECT_FALSE(shown("Teamprelevelstatsset"));
    EXPECT_TRUE(shown("Teammodepage"));
    EXPECT_TRUE(shown("Teammodepage/Panel/EnemyEliminated"));
    EXPECT_FALSE(shown("Teammodepage/Panel/PlayerEliminated"));
    EXPECT_EQ(object("HUD/Teammodepage/Panel/Next/Label").getComponent<engine::Text>()->text, "NEXT");
}

TEST_F(TeamResults, ADefeatNamesTheFallenSideAndOffersARetry) {
    loadCareer(5);
    UIcontrol::Obj->Showteamdefeatpage();
    world.stepSeconds(3.1f);
    EXPECT_TRUE(shown("Teammodepage/Panel/PlayerEliminated"));
    EXPECT_FALSE(shown("Teammodepage/Panel/EnemyEliminated"));
    EXPECT_EQ(object("HUD/Teammodepage/Panel/Next/Label").getComponent<engine::Text>()->text, "RETRY");
    EXPECT_EQ(UIcontrol::Obj->Teammodestatsimg->sprite, UIcontrol::Obj->Statsimgs.at(1));
}

TEST_F(TeamResults, AFullerSideThanTheTableKeepsThePlayersRowAndCountsEveryKill) {
    loadCareer(5);
    scoreTheAgents();
    UIcontrol& hud = *UIcontrol::Obj;
    // Six agents on the player's side: five already listed, the sixth from the level's list. The table has five
    // rows for them above the player's own.
    for (const int index : {1, 2, 3, 1, 2}) {
        hud.Playerteammembers.emplace_back(&agentObject(index));
    }
    agent(3).AIteamtype = AIproperties::Teamtype::Playerteam;
    hud.AllAIagents = {&agent(3)};
    hud.Assigndetails();
    EXPECT_EQ(row("Player", 4, "Name"), agentObject(2).name());
    EXPECT_EQ(row("Player", 5, "Name"), "YOU");
    EXPECT_EQ(total("Player"), std::to_string(2 + 3 + 1 + 2 + 3 + 1 + 4));
}

TEST_F(TeamResults, TheResumePageFreezesTheAgentsAndAResumeWakesThem) {
    loadCareer(5);
    UIcontrol& hud = *UIcontrol::Obj;
    hud.ShowResuemPage();
    EXPECT_FALSE(gunOn(1));
    EXPECT_FALSE(gunOn(3));
    hud.Resumegame();
    EXPECT_TRUE(gunOn(1));
    EXPECT_TRUE(gunOn(3));
}

}  // namespace
}  // namespace game
