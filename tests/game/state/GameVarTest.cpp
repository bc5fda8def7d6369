/*
 * Checks that the GameVar component publishes itself as soon as its object becomes active but
 * chooses the look controls only when the world steps its first frame, with Is_Test set while the
 * object is still inactive.
 */
#include <gtest/gtest.h>

#include "game/state/GameVar.h"
#include "tests/game/state/StateFixture.h"

namespace game {
namespace {

class GameVarTest : public testing::StateFixture {};

TEST_F(GameVarTest, ChoosesTheLookControlsOnItsFirstFrame) {
    struct Case {
        bool isTest;
        int32_t controls;
    };
    // This build runs on a desktop: the mouse, unless the scene asks for the phone's touch controls.
    const Case cases[] = {{false, GameVar::kMouseControls}, {true, GameVar::kTouchControls}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isTest ? "test scene" : "normal scene");
        // The second case would otherwise start from the controls chosen by the first one instead
        // of from 3.
        engine::resetStatics();
        engine::GameObject& object = world.createObject("GameVar");
        object.setActive(false);
        auto* gameVar = object.addComponent<GameVar>();
        ASSERT_TRUE(gameVar->type().findField("Is_Test")->set(*gameVar, engine::Value(c.isTest)));
        object.setActive(true);

        EXPECT_EQ(GameVar::myScript.get(), gameVar);
        EXPECT_EQ(GameVar::GameControlles, 3) << "unchanged until the first frame";
        world.stepFrames(1);
        EXPECT_EQ(GameVar::GameControlles, c.controls);
        // Destroying the object must also clear the published pointer, without a reset of the
        // statics.
        world.destroyImmediate(object);
        EXPECT_EQ(GameVar::myScript.get(), nullptr);
    }
}

}  // namespace
}  // namespace game
