// The level's manager as the agents read it: published on creation with its fly-over camera and flash hidden,
// and its fly-over flag holding every agent still and silent.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/enemies/agents/AIGun.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/level/GameManager.h"
#include "game/hud/UIcontrol.h"
#include "game/menu/LevelselectionPage.h"
#include "game/player/playercontroller.h"
#include "squadai/SquadController.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game::testing {
namespace {

// Adds a ground distance to the agents' fixture, for telling walking from standing still.
class GameManagerTest : public AgentsFixture {
protected:
    // Height is dropped on both sides, so an agent settling onto the ground does not count as
    // having moved: (0, 0, 0) to (3, 5, 4) measures 5.
    static float across(const engine::Vec3& a, const engine::Vec3& b) {
        return engine::math::distance(engine::Vec3{a.x, 0.0f, a.z}, engine::Vec3{b.x, 0.0f, b.z});
    }
};

TEST_F(GameManagerTest, ItPublishesItselfAndHidesTheFlyOverCamera) {
    EXPECT_FALSE(GameManager::initCamRunning());  // no manager: no fly-over
    engine::GameObject& cam = world.createObject("Fly-over");
    engine::GameObject& flash = world.createObject("Flash");
    engine::GameObject& o = world.createObject("Manager");
    // Kept inactive until both objects are assigned, so that activation finds the camera and the
    // flash already in their fields.
    o.setActive(false);
    auto* manager = o.addComponent<GameManager>();
    manager->InitCam = &cam;
    manager->FlashAnimObj = &flash;
    // Raised beforehand so that the false read at the end shows a reset and not merely an
    // untouched default.
    manager->IsInitCamActivated = true;
    o.setActive(true);
    EXPECT_EQ(GameManager::_Instance.get(), manager);
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_FALSE(flash.activeSelf());
    EXPECT_FALSE(manager->IsInitCamActivated);
}

TEST_F(GameManagerTest, WhileTheFlyOverRunsNoAgentMovesOrFires) {
    // The mode and level are statics, set before the load so that the scene comes up with them.
    UIcontrol::isCareerMode = true;
    LevelselectionPage::CurrentLevel = 5;
    loadScene("Skirmish");
    ASSERT_NE(GameManager::_Instance.get(), nullptr);
    GameManager::_Instance->IsInitCamActivated = true;  // as the level's fly-over sets it on its first frame
    // The squad code sees the same flag through its own query, without a frame being stepped in
    // between.
    EXPECT_TRUE(squadai::SquadController::isFrozen());
    std::vector<engine::Vec3> start;
    for (int i = 1; i <= 3; ++i) {
        start.push_back(agentObject(i).transform().position());
    }
    // Runs past the half second after which the briefing opens and stops the clock. Closing it
    // then lets the next 15 seconds really pass.
    world.stepSeconds(0.6f);
    hud().CloseTargetPage();
    world.stepSeconds(15.0f);
    for (int i = 1; i <= 3; ++i) {
        // Agents are numbered from 1 and the start positions from 0, hence i - 1.
        EXPECT_LT(across(agentObject(i).transform().position(), start[i - 1]), 0.05f) << i;
        EXPECT_EQ(agent(i)._Gunscript->burstsStarted(), 0) << i;
    }
    EXPECT_EQ(player().hitpoints, 100.0f);

    // The same 15 seconds with the flag lowered serve as the control: without them, agents that
    // could never move or fire would pass the first half too.
    GameManager::_Instance->IsInitCamActivated = false;
    world.stepSeconds(15.0f);
    float moved = 0.0f;
    int shots = 0;
    for (int i = 1; i <= 3; ++i) {
        // The largest distance and the sum of bursts are taken over the three agents, so one that
        // walks and one that fires are enough.
        moved = std::max(moved, across(agentObject(i).transform().position(), start[i - 1]));
        shots += agent(i)._Gunscript->burstsStarted();
    }
    EXPECT_GT(moved, 1.0f);
    EXPECT_GT(shots, 0);
}

}  // namespace
}  // namespace game::testing
