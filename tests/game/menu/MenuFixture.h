#pragma once
// The menu scene from content/, loaded into the player tests' full world (every engine service, an in-memory
// store, reset statics), with shorthands to press its buttons the way a pointer does and to read its pages.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

class MenuFixture : public PlayerFixture {
protected:
    static constexpr const char* kPages = "Canvas/Pages/";

    /// Loads the menu and runs its first frame.
    void openMenu() {
        loadScene("Menu");
        world.stepFrames(1);
    }

    /// A click at the centre of a page's element (the path under Canvas/Pages), failing when it is covered or
    /// hidden; then one frame.
    void click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(ui().pointerAtPath(kPages + path, engine::PointerAction::Click, engine::Vec2(0.0f), &error))
            << error;
        world.stepFrames(1);
    }

    bool shown(const std::string& path) {
        engine::GameObject* o = world.findPath(kPages + path);
        EXPECT_NE(o, nullptr) << path;
        return o != nullptr && o->activeInHierarchy();
    }

    engine::GameObject& page(const std::string& path) { return object(kPages + path); }

    /// The lock icon of level n on the level selection page.
    bool levelLocked(int n) {
        const int group = (n - 1) / 5;
        return shown("LevelSelection/Row/Group " + std::to_string(group) + "/Level " + std::to_string(n) + "/Lock");
    }
};

}  // namespace game::testing
