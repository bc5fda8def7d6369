#pragma once
// The menu scene with its older mission canvas opened from the title page's MISSIONS, and shorthands that press
// its buttons and let the half-second page changes play out.

#include <string>

#include "engine/audio/AudioSource.h"
#include "game/menu/UIManager.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {

class MissionsFixture : public MenuFixture {
protected:
    static constexpr float kPageChange = 1.6f;  // the old page hides, the next shows and its effects settle

    void openMissions() {
        openMenu();
        ASSERT_TRUE(UIManager::Obj);
        UIManager::Obj->ShowMissionsPage();
        settle();
    }
    void settle(float seconds = kPageChange) { world.stepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Clicks a button of the older canvas and lets the page change finish.
    void press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(ui().pointerAtPath("Missions/" + path, engine::PointerAction::Click, engine::Vec2(0.0f), &error))
            << path << ": " << error;
        settle();
    }
    bool on(const std::string& path) { return object("Missions/" + path).activeInHierarchy(); }
    std::string label(const std::string& path) { return object("Missions/" + path).getComponent<engine::Text>()->text; }
    std::string card(int mission) { return "MissionList/View/Content/Mission " + std::to_string(mission); }
    bool playing(const std::string& source) {
        return object(source).getComponent<engine::AudioSource>()->isPlaying();
    }
};

}  // namespace game::testing
