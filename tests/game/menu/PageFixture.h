#pragma once
// The menu pages of the gun shop, the store and settings, made from their prefabs in the full game world, with
// an advert manager on a stand-in network; buttons are pressed with real pointer events on the drawn widgets.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/hud/HudFixture.h"

namespace game::testing {

class PageFixture : public HudFixture {
protected:
    void SetUp() override {
        withAdverts();
        world.stepFrames(1);
    }

    /// A page made from its prefab, as the menu scene authors it (hidden until opened).
    template <class Page>
    Page& makePage(const std::string& prefab) {
        engine::GameObject* root = world.system<engine::SceneManager>()->instantiatePrefab(prefab);
        EXPECT_NE(root, nullptr) << prefab;
        Page* page = root != nullptr ? root->getComponent<Page>() : nullptr;
        EXPECT_NE(page, nullptr) << prefab;
        return *page;
    }

    /// Clicks the widget at `path` (from the scene's root) with a pointer at its centre.
    void press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(ui().pointerAtPath(path, engine::PointerAction::Click, engine::Vec2(0.0f), &error)) << error;
    }

    bool isShown(const std::string& path) { return object(path).activeInHierarchy(); }

    std::string textAt(const std::string& path) {
        const auto* text = object(path).getComponent<engine::Text>();
        EXPECT_NE(text, nullptr) << path;
        return text != nullptr ? text->text : std::string();
    }
};

}  // namespace game::testing
