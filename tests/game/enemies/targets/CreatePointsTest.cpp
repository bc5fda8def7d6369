// The point-placing aid: a click drops a numbered point where the pointer's ray meets the scene, under one
// container; a click at the sky drops nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Render.h"
#include "game/enemies/targets/CreatePoints.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {
namespace {

class CreatePointsTest : public PlayerFixture {
protected:
    void click(engine::Vec2 at) {
        input().setMousePosition(at);
        input().mouseButton(0, true);
        world.stepFrames(1);
        input().mouseButton(0, false);
        world.stepFrames(1);
    }
};

TEST_F(CreatePointsTest, EachClickOnTheGroundDropsTheNextNumberedPointThere) {
    engine::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 20.0f});
    ground.transform().setLocalScale({40.0f, 1.0f, 40.0f});
    ground.addComponent<engine::BoxCollider>();
    engine::GameObject& eye = world.createObject("Author");
    eye.setActive(false);
    eye.transform().setPosition({0.0f, 10.0f, 0.0f});
    eye.transform().setEulerAngles({20.0f, 0.0f, 0.0f});  // looking down the range; the top of the view sees sky
    eye.addComponent<engine::Camera>();
    auto* points = eye.addComponent<CreatePoints>();
    points->Point = "ImpactMark";
    eye.setActive(true);
    world.stepFrames(1);
    ASSERT_TRUE(points->_parent);
    EXPECT_EQ(points->_parent->name(), "ImpactMark_PARENT");

    click({640.0f, 360.0f});
    click({900.0f, 300.0f});
    click({640.0f, 715.0f});  // above the horizon: nothing
    EXPECT_EQ(points->count, 2);
    ASSERT_EQ(points->_parent->children().size(), 2u);
    const engine::GameObject& first = *points->_parent->children()[0];
    EXPECT_EQ(first.name(), "1");
    EXPECT_EQ(points->_parent->children()[1]->name(), "2");
    EXPECT_TRUE(first.activeSelf());
    // The centre of the view meets the ground where the line 20 degrees down from (0, 10, 0) does.
    const engine::Vec3 at = first.transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-2f);
    EXPECT_NEAR(at.y, 0.0f, 1e-2f);
    EXPECT_NEAR(at.z, 10.0f / std::tan(20.0f * 3.14159265f / 180.0f), 2e-2f);
    EXPECT_GT(points->_parent->children()[1]->transform().position().x, 0.5f);
    EXPECT_TRUE(engine::Log::contains("HitName:=Ground"));
}

}  // namespace
}  // namespace game::testing
