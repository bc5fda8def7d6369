#pragma once
// A world of the whole engine on the game's content, for the loading screen: statics reset, a store in memory,
// a quiet captured log, and a loading panel made from its prefab, hidden until a test shows it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "game/hud/Loadinganim.h"

namespace game::testing {

class LoadingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineTypes();
        registerGameTypes();
        engine::resetStatics();
        engine::Random::seed(7);
        engine::Log::setEnabled(true);
        engine::Log::setQuiet(true);
        engine::Log::clearCaptured();
        prefs = engine::Prefs::inMemory();
        engine::Prefs::setCurrent(prefs.get());
        engine::installEngineSystems(world, RIDGESHOT_CONTENT_DIR);
        scenes = world.system<engine::SceneManager>();
        ASSERT_TRUE(scenes->loadScene("Launch"));
        world.stepFrames(1);
    }
    void TearDown() override { engine::Prefs::setCurrent(nullptr); }

    /// A loading panel in the scene, inactive: the way every loading screen is authored (made under a hidden
    /// page, so that a Levelname left from before cannot start a load as it is made).
    Loadinganim& makePanel() {
        engine::GameObject& page = world.createObject("Loading Page");
        page.setActive(false);
        engine::GameObject* panel = scenes->instantiatePrefab("LoadingPanel", &page);
        EXPECT_NE(panel, nullptr);
        panel->setActive(false);
        page.setActive(true);
        return *panel->getComponent<Loadinganim>();
    }

    /// Steps frames until the active scene is `name` (at most `frames`); true when it got there.
    bool stepUntilScene(const std::string& name, int frames = 600) {
        for (int i = 0; i < frames && scenes->activeSceneName() != name; ++i) {
            world.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the parse runs on a worker
        }
        return scenes->activeSceneName() == name;
    }

    engine::World world;
    engine::SceneManager* scenes = nullptr;
    std::unique_ptr<engine::Prefs> prefs;
};

}  // namespace game::testing
