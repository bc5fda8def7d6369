// The launch scene's toast overlay and advert object outlive the scene loads after launch; a message shows in full
// for its time in unscaled time (a frozen pop-up does not keep it up), fades over its last moments, and a new
// message restarts it in full.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/ToastHandler.h"

namespace game {
namespace {

TEST(AdManagerScenes, TheLaunchScenesManagerAndToastSurviveSceneLoads) {
    registerGameTypes();
    engine::registerEngineTypes();
    engine::resetStatics();
    engine::Log::setQuiet(true);
    engine::World world;
    engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
    engine::platform::Platform::of(world)->reachability().setMode(engine::platform::NetworkMode::Offline);
    auto* scenes = world.system<engine::SceneManager>();
    ASSERT_TRUE(scenes->loadScene("Launch"));
    world.stepFrames(1);
    ASSERT_TRUE(AdManager::instance);
    ASSERT_TRUE(ToastHandler::Instance);
    const engine::Ref<AdManager> launched = AdManager::instance;
    EXPECT_FALSE(ToastHandler::Instance->gameObject().activeSelf()) << "the overlay waits hidden";
    ASSERT_TRUE(scenes->loadScene("Menu"));
    world.stepFrames(1);
    ASSERT_TRUE(scenes->loadScene("Menu"));
    world.stepFrames(1);
    EXPECT_TRUE(launched) << "the manager outlives the loads";
    EXPECT_EQ(AdManager::instance, launched);
    EXPECT_NE(world.findPath("AdManager/Overlays/Toast"), nullptr);

    ToastHandler::Show("Coins added");
    world.stepFrames(1);
    engine::GameObject& toast = ToastHandler::Instance->gameObject();
    EXPECT_TRUE(toast.activeInHierarchy());
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->text, "Coins added");
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->tint.a, 1.0f);
    world.time().timeScale = 0.0f;  // a frozen pop-up does not keep the toast up
    world.stepSeconds(1.75f);
    const float fading = ToastHandler::Instance->ToastTxt->tint.a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 0.9f) << "fading out over its last moments";
    world.stepSeconds(0.5f);
    EXPECT_FALSE(toast.activeSelf());
    ToastHandler::Show("Gift collected");  // a new message comes in full
    world.stepFrames(1);
    EXPECT_TRUE(toast.activeSelf());
    EXPECT_EQ(ToastHandler::Instance->ToastTxt->tint.a, 1.0f);
}

}  // namespace
}  // namespace game
