#pragma once
// The player tests' full world of the game's content, started in the launch scene, for the loading screen;
// a loading panel made from its prefab is hidden until a test shows it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/hud/Loadinganim.h"
#include "game/monetisation/AdManager.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

class LoadingFixture : public PlayerFixture {
protected:
    void SetUp() override {
        scenes = world.system<engine::SceneManager>();
        ASSERT_TRUE(scenes->loadScene("Launch"));
        // The launch's own trip to the menu would cancel the load a test is waiting for once a slow machine (a
        // sanitizer build) has spent its few seconds of frames on it: these tests start every load themselves.
        if (AdManager* ads = AdManager::instance.get()) {
            ads->MenuLoadDelay = 1.0e6f;
        }
        world.stepFrames(1);
    }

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

    engine::SceneManager* scenes = nullptr;
};

}  // namespace game::testing
