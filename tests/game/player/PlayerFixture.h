#pragma once
// A full world for the player, camera and joystick tests: every engine service (input, the interface, physics,
// animation, audio, scenes from content/), the game's types, statics at their start values, a fixed seed, an
// in-memory store and a captured, quiet log. Shorthands build a canvas with HUD elements and feed touches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"

namespace game {
class UIcontrol;
class playercontroller;
}  // namespace game

namespace game::testing {

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture();
    ~PlayerFixture() override;

    engine::Input& input() { return *world.system<engine::Input>(); }
    engine::UiSystem& ui() { return *world.system<engine::UiSystem>(); }

    /// A screen-space canvas on the 1280x720 reference screen.
    engine::GameObject& canvas(const std::string& name = "Canvas");
    /// An interface element with an image that takes pointers, given by its anchored position, size and pivot,
    /// anchored at the parent's lower-left corner.
    engine::GameObject& element(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                                engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});

    /// Sets a reflected field by name, failing the test when it does not take the value.
    static void setField(engine::Component& component, const std::string& field, const engine::Value& value);

    /// One frame after a touch event, so that the next update sees it.
    void touch(int finger, engine::TouchPhase phase, engine::Vec2 position, int frames = 1);

    /// Loads a scene file from content/scenes by name, failing the test when it does not load.
    void loadScene(const std::string& name);

    /// Loads the yard with the player and the HUD (content/scenes/PlayerTest.json) and runs its first frame.
    void loadYard();
    /// Loads a scene file by path.
    void loadFile(const std::string& path);
    playercontroller& player();
    UIcontrol& hud();
    engine::GameObject& object(const std::string& path);

    engine::World world;
    std::unique_ptr<engine::Prefs> prefs;
};

}  // namespace game::testing
