// The agents' mini-map markers: icons placed in the ground plane and pinned to the map's edge 50 units from the
// map camera, the sides' colours and the secret agent's cyan, icons that leave with a dead agent, and the number
// shown above an agent only when the level numbers its targets.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/WorldMarks.h"
#include "engine/ui/Graphic.h"
#include "game/enemies/agents/AIproperties.h"
#include "game/enemies/map/CheckMapobject.h"
#include "game/hud/UIcontrol.h"
#include "game/player/playercontroller.h"
#include "tests/game/enemies/agents/AgentsFixture.h"

namespace game::testing {
namespace {

class CheckMapobjectTest : public AgentsFixture {
protected:
    CheckMapobject& marker(int index) { return *agent(index).Thischeckmapbj; }
    engine::Color iconColor(int index) {
        const CheckMapobject& m = marker(index);
        EXPECT_TRUE(m.MiniMap);
        return m.MiniMap ? m.MiniMap->color : engine::Color{};
    }
};

TEST(CheckMapobjectPlacement, IconsLieInTheGroundPlaneAndFarOnesSitOnTheMapsEdge) {
    struct Case {
        engine::Vec3 camera;
        engine::Vec3 agent;
        engine::Vec3 icon;
    };
    for (const Case c : {Case{{0, 100, 0}, {0, 0, 10}, {0, 0, 10}},        // near: where it stands
                         Case{{0, 100, 0}, {0, 3, 200}, {0, 0, 50}},       // far: on the edge, in its direction
                         Case{{5, 100, 5}, {5, 0, 5}, {5, 0, 5}},          // under the camera
                         Case{{10, 100, -4}, {-30, 7, 26}, {-30, 0, 26}},  // exactly 50 away stays put
                         Case{{0, 100, 0}, {-120, 0, -160}, {-30, 0, -40}}}) {
        const engine::Vec3 icon = CheckMapobject::iconPosition(c.camera, c.agent);
        EXPECT_NEAR(icon.x, c.icon.x, 1e-4f);
        EXPECT_NEAR(icon.y, c.icon.y, 1e-4f);
        EXPECT_NEAR(icon.z, c.icon.z, 1e-4f);
    }
}

TEST_F(CheckMapobjectTest, TheIconLeavesTheAgentAndFollowsItOnTheMap) {
    loadCareer(2);
    world.stepFrames(1);
    CheckMapobject& m = marker(1);
    ASSERT_TRUE(m.Iconobj);
    EXPECT_EQ(m.Iconobj->parent(), nullptr);
    EXPECT_EQ(m.Iconobj->transform().localScale(), engine::Vec3{10.0f});
    EXPECT_EQ(m._playerref.get(), &player());
    agent(1).Disableallcomponents();
    agentObject(1).transform().setPosition(player().MapCamera->transform().position() + engine::Vec3{0, -90, 200});
    world.stepFrames(1);
    const engine::Vec3 camera = player().MapCamera->transform().position();
    const engine::Vec3 icon = m.Iconobj->transform().position();
    EXPECT_NEAR(icon.y, 0.0f, 1e-4f);
    EXPECT_NEAR(icon.z - camera.z, 50.0f, 1e-3f);
    EXPECT_NEAR(icon.x - camera.x, 0.0f, 1e-3f);
}

TEST_F(CheckMapobjectTest, EnemiesAreRedTheSecretAgentCyanAndADeadAgentsIconGoes) {
    loadCareer(2);
    world.stepFrames(1);
    const engine::Color red = iconColor(1);
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.3f);
    marker(2).ChangeMapColor();
    EXPECT_EQ(iconColor(2), (engine::Color{0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(iconColor(3), red);

    agent(3).Disablemapicon();
    EXPECT_FALSE(marker(3).Iconobj->activeSelf());
    const engine::Vec3 frozen = marker(3).Iconobj->transform().position();
    agentObject(3).transform().setPosition(engine::Vec3{-15.0f, 0.0f, -15.0f});
    world.stepFrames(2);
    EXPECT_EQ(marker(3).Iconobj->transform().position(), frozen);  // a resting marker no longer follows
}

TEST_F(CheckMapobjectTest, TheNumberAboveAnAgentShowsOnlyWhenTheLevelNumbersItsTargets) {
    for (const bool serial : {false, true}) {
        UIcontrol::isSerialAiTarget = serial;
        loadCareer(2);
        world.stepFrames(1);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(marker(i).Nametext);
            EXPECT_EQ(marker(i).Nametext->activeSelf(), serial) << "agent " << i << " serial " << serial;
            if (serial) {
                EXPECT_EQ(marker(i).Nametext->getComponent<engine::WorldText>()->text, std::to_string(i));
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
