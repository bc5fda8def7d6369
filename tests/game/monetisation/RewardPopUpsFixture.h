#pragma once
// The launch scene from content/ with its reward pop-ups and cross-promotion on their persistent canvas, over
// the engagement fixture's still clock and stand-in advert network.

#include <string>
#include <vector>

#include "engine/core/Log.h"

#include "engine/ui/UiSystem.h"
#include "tests/game/monetisation/EngagementFixture.h"

namespace game::testing {

class RewardPopUpsFixture : public EngagementFixture {
protected:
    static constexpr const char* kRewards = "AdManager/RewardPopUps/";

    void SetUp() override {
        EngagementFixture::SetUp();
        launch();
    }

    engine::GameObject& rewards(const std::string& path) { return object(kRewards + path); }
    bool shownReward(const std::string& path) { return rewards(path).activeInHierarchy(); }

    /// A pointer click on a pop-up's element, after every pop-in has played; false when it is hidden or covered.
    bool tap(const std::string& path) {
        settle();
        std::string error;
        const bool hit = ui().pointerAtPath(kRewards + path, engine::PointerAction::Click, engine::Vec2(0.0f), &error);
        world.stepFrames(1);
        return hit;
    }

    /// Ends the video on screen, watched to its end or not, and lets its callback run.
    void endVideo(bool watched) {
        ASSERT_TRUE(ads->closeVideo(watched));
        world.stepFrames(1);
    }

    /// A line of the log capture holds `text`.
    static bool logged(const std::string& text) {
        for (const std::string& line : engine::Log::captured()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    const std::vector<std::string>& opened() { return platform->urls().opened(); }
};

}  // namespace game::testing
