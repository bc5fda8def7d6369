#pragma once
// The launch scene from content/ with its engagement pop-ups, over a wall clock the test holds still and moves,
// a stand-in advert network the test answers, and no network for the documents.

#include <chrono>
#include <string>

#include "engine/platform/AdNetworkDouble.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequestsDouble.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/SavedMoment.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {

class EngagementFixture : public MenuFixture {
protected:
    static constexpr const char* kPopUps = "AdManager/EngagementPopUps/";

    void SetUp() override {
        platform = engine::platform::Platform::of(world);
        ASSERT_NE(platform, nullptr);
        auto clockDouble = std::make_unique<engine::platform::ClockDouble>(start());
        clock = clockDouble.get();
        platform->setClock(std::move(clockDouble));
        auto network = std::make_unique<engine::platform::AdNetworkDouble>(platform->queue());
        ads = network.get();
        platform->setAds(std::move(network));
        platform->setWeb(std::make_unique<engine::platform::WebRequestsDouble>(platform->queue(), platform->pictures()));
        platform->reachability().setMode(engine::platform::NetworkMode::Offline);
    }

    /// 2027-01-01T10:00:00Z, the moment every test starts at.
    static engine::platform::WallTime start() {
        using namespace std::chrono;
        return engine::platform::WallTime(sys_days(year(2027) / 1 / 1)) + hours(10);
    }

    void launch() {
        loadScene("Launch");
        world.stepFrames(1);
    }

    /// The menu's decision on a visit of the title page.
    void menuVisit() {
        AdManager::instance->CheckNDisplayReopenPopups();
        world.stepFrames(1);
    }

    /// Presses a pop-up's button as a pointer does, after its pop-in has played; then one frame.
    void press(const std::string& path) {
        settle();
        std::string error;
        ASSERT_TRUE(ui().pointerAtPath(kPopUps + path, engine::PointerAction::Click, engine::Vec2(0.0f), &error))
            << error;
        world.stepFrames(1);
    }

    /// Long enough for every pop-in (the last starts 2.5 s after opening).
    void settle() {
        for (int i = 0; i < 200; ++i) {
            world.stepFrames(1);
        }
    }

    bool open(const std::string& page) { return object(kPopUps + page).activeInHierarchy(); }

    std::string stored(const char* key) { return prefs->getString(key); }

    engine::platform::Platform* platform = nullptr;
    engine::platform::ClockDouble* clock = nullptr;
    engine::platform::AdNetworkDouble* ads = nullptr;
};

}  // namespace game::testing
