// The build list: the launch scene, the menu, then the gameplay scenes every exit, skip and gun-shop choice can
// load; each of them loads with the game's types.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"

namespace game {
namespace {

TEST(BuildList, EveryListedSceneLoadsInOrder) {
    engine::registerEngineTypes();
    registerGameTypes();
    engine::resetStatics();
    engine::Log::setQuiet(true);
    engine::World world;
    engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
    auto& scenes = *world.system<engine::SceneManager>();
    ASSERT_GE(scenes.sceneCountInBuild(), 4);
    EXPECT_EQ(scenes.sceneNameAt(0), "Launch");
    EXPECT_EQ(scenes.sceneNameAt(1), "Menu");
    EXPECT_EQ(scenes.sceneNameAt(2), "NIGHT_SCENE1");
    EXPECT_EQ(scenes.sceneNameAt(3), "SnowScene_Final");
    for (int i = 0; i < scenes.sceneCountInBuild(); ++i) {
        SCOPED_TRACE(scenes.sceneNameAt(i));
        engine::ContentError error;
        ASSERT_TRUE(scenes.loadScene(i, &error)) << error.message();
        EXPECT_EQ(scenes.activeSceneIndex(), i);
        EXPECT_EQ(scenes.activeSceneName(), scenes.sceneNameAt(i));
        world.stepFrames(2);
    }
}

}  // namespace
}  // namespace game
