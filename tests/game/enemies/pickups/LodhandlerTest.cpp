/*
 * Checks how the level-of-detail handler collects the groups under its object, lets them pick a
 * model by distance, and obeys three command flags. The fixture builds a small scenery in code,
 * and the tests then move a tree or set a flag, step frames and read which models are active. A
 * flag works as a one-shot request: the handler clears it when it has acted, which the tests check
 * along with the effect. The second test is one sequence, as its later commands rely on the groups
 * being off.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "game/enemies/pickups/Lodhandler.h"
#include "tests/game/player/PlayerFixture.h"

namespace game {
namespace {

class LodhandlerTest : public testing::PlayerFixture {
protected:
    // A scenery root with a camera and two trees, each a group with a detailed and a low model, and a rock with
    // one model and no group.
    void SetUp() override {
        engine::GameObject& eye = world.createObject("Eye");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>();
        engine::GameObject& scenery = world.createObject("Scenery");
        // The root stays inactive while the trees and the handler are added, so that nothing
        // starts before the hierarchy the handler searches is complete.
        scenery.setActive(false);
        for (const char* name : {"TreeA", "TreeB"}) {
            engine::GameObject& tree = world.createObject(name, &scenery);
            tree.addComponent<LodGroup>();
            world.createObject("Detailed", &tree);
            world.createObject("TreeLow", &tree);
        }
        engine::GameObject& rock = world.createObject("Rock", &scenery);
        world.createObject("RockModel", &rock);
        handler = scenery.addComponent<Lodhandler>();
        scenery.setActive(true);
        world.stepFrames(1);
    }

    engine::GameObject& model(const char* path) { return object(std::string("Scenery/") + path); }

    Lodhandler* handler = nullptr;
};

TEST_F(LodhandlerTest, GroupsAreFoundAndSwitchByDistance) {
    EXPECT_EQ(handler->Alllodobjects.size(), 2u);
    EXPECT_TRUE(model("TreeA/Detailed").activeSelf()) << "near the camera the detailed model shows";
    EXPECT_FALSE(model("TreeA/TreeLow").activeSelf());
    // TreeA alone is moved away; TreeB keeping its detailed model shows that the switch is made
    // per group and not for the whole scenery.
    model("TreeA").transform().setPosition(engine::Vec3(0.0f, 0.0f, 100.0f));
    world.stepFrames(1);
    EXPECT_FALSE(model("TreeA/Detailed").activeSelf());
    EXPECT_TRUE(model("TreeA/TreeLow").activeSelf());
    EXPECT_TRUE(model("TreeB/Detailed").activeSelf());
}

TEST_F(LodhandlerTest, EachCommandRunsOnceAndIsCleared) {
    handler->Disablelods = true;
    world.stepFrames(1);
    EXPECT_FALSE(handler->Disablelods);
    EXPECT_FALSE(model("TreeA").getComponent<LodGroup>()->enabled());

    // The trees are near the camera, where a running group would show the detailed model, so the
    // low one can only come from this command.
    handler->Disableobjects = true;
    world.stepFrames(1);
    EXPECT_FALSE(handler->Disableobjects);
    for (const char* tree : {"TreeA", "TreeB"}) {
        SCOPED_TRACE(tree);
        EXPECT_FALSE(model((std::string(tree) + "/Detailed").c_str()).activeSelf());
        EXPECT_TRUE(model((std::string(tree) + "/TreeLow").c_str()).activeSelf());
    }
    EXPECT_TRUE(model("Rock/RockModel").activeSelf()) << "no group: left alone";
    world.stepFrames(5);
    EXPECT_FALSE(model("TreeA/Detailed").activeSelf()) << "with the groups off nothing switches back";

    handler->Enablelods = true;
    // Two frames leave room for the handler to take the command and for the groups to switch after
    // it.
    world.stepFrames(2);
    EXPECT_FALSE(handler->Enablelods);
    EXPECT_TRUE(model("TreeA/Detailed").activeSelf()) << "switching again: the camera is near";
}

}  // namespace
}  // namespace game
