// The harbour yard as a battlefield: every place a soldier is put or sent (spawners, key positions, patrol nodes,
// respawn points, the player's starts) stands on open ground of the navigation mesh that the player's start
// reaches, inside the fence; and the team battle and the free world find what they need in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "game/enemies/Teammodehandler.h"
#include "game/enemies/agents/CreateAIplayer.h"
#include "game/enemies/level/Levelshandler.h"
#include "game/enemies/level/Setplayerposition.h"
#include "game/menu/Menupage.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class Theme1SceneTest : public PlayerFixture {
protected:
    // Where soldiers go: each spawner, the node it is sent to, and the points given by name lists.
    std::vector<const engine::GameObject*> places() {
        std::vector<const engine::GameObject*> out;
        for (const char* root : {"TeamSetup", "LevelSetup"}) {
            for (const CreateAIplayer* s : object(root).getComponentsInChildren<CreateAIplayer>(true)) {
                out.push_back(&s->gameObject());
                if (s->Patrolingnode) {
                    out.push_back(s->Patrolingnode.get());
                }
            }
        }
        const auto* team = object("TeamSetup").getComponent<Teammodehandler>();
        for (const auto& p : team->Respawnpositions) {
            out.push_back(p.get());
        }
        const auto* start = object("LevelSetup/Player Start").getComponent<Setplayerposition>();
        for (const auto& p : start->PlayerPosi) {
            out.push_back(p.get());
        }
        return out;
    }
};

TEST_F(Theme1SceneTest, EveryPlaceASoldierIsPutOrSentIsOpenGroundThePlayerCanReach) {
    loadScene("Theme_1");
    const engine::NavSystem* nav = engine::NavSystem::current();
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->hasMesh());
    const engine::Vec3 home = object("LevelSetup/Player Start").transform().position();
    const std::vector<const engine::GameObject*> all = places();
    ASSERT_GT(all.size(), 100u);
    for (const engine::GameObject* place : all) {
        ASSERT_NE(place, nullptr);
        SCOPED_TRACE(place->path());
        const engine::Vec3 at = place->transform().position();
        EXPECT_LT(std::abs(at.x), 96.0f);  // inside the fence, short of the quay's edge
        EXPECT_GT(at.z, -88.0f);
        EXPECT_LT(at.z, 76.0f);
        engine::Vec3 onMesh;
        ASSERT_TRUE(nav->samplePosition(at, 1.0f, onMesh));
        EXPECT_LT(std::hypot(onMesh.x - at.x, onMesh.z - at.z), 0.6f);  // not inside a stack or a shed
        std::vector<engine::Vec3> corners;
        ASSERT_TRUE(nav->findPath(home, at, corners));
        EXPECT_LT(std::hypot(corners.back().x - at.x, corners.back().z - at.z), 0.6f);
    }
}

TEST_F(Theme1SceneTest, ATeamBattleDrawsOneOfThreeFullGroupsAndTheFreeWorldHasItsPool) {
    Menupage::IsSolomode = false;
    loadScene("Theme_1");
    const auto* team = object("TeamSetup").getComponent<Teammodehandler>();
    ASSERT_EQ(team->Allteammodelevels.size(), 3u);
    int awake = 0;
    for (const auto& group : team->Allteammodelevels) {
        awake += group->activeSelf() ? 1 : 0;
        int enemies = 0;
        int allies = 0;
        for (const CreateAIplayer* s : group->getComponentsInChildren<CreateAIplayer>(true)) {
            ++(s->_Currentplayerteamtype == CreateAIplayer::PlayerTeam::PlayerTeam ? allies : enemies);
            EXPECT_TRUE(s->Patrolingnode) << s->gameObject().path();  // each fights toward its key position
        }
        EXPECT_GE(enemies, 6) << group->path();
        EXPECT_GE(allies, 5) << group->path();
    }
    EXPECT_EQ(awake, 1);
    EXPECT_GE(team->Respawnpositions.size(), 8u);
    EXPECT_EQ(team->Allusernames.size(), 20u);
    const auto* levels = object("LevelSetup").getComponent<Levelshandler>();
    ASSERT_TRUE(levels->FreeWorld);
    EXPECT_GE(levels->FreeWorld->getComponentsInChildren<CreateAIplayer>(true).size(), 20u);
    EXPECT_FALSE(levels->FreeWorld->activeSelf());
    EXPECT_GE(object("LevelSetup/Player Start").getComponent<Setplayerposition>()->PlayerPosi.size(), 4u);
}

}  // namespace
}  // namespace game::testing
