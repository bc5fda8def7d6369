#include "tests/game/hud/HudFixture.h"

#include <memory>

#include "engine/platform/AdNetworkDouble.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphic.h"
#include "game/monetisation/AdController.h"
#include "game/monetisation/AdManager.h"

namespace game::testing {

void HudFixture::withAdverts() {
    auto* platform = engine::platform::Platform::of(world);
    ASSERT_NE(platform, nullptr);
    auto network = std::make_unique<engine::platform::AdNetworkDouble>(platform->queue());
    // Taken before the move below: the platform owns the network from then on, and `ads` merely
    // points at it.
    ads = network.get();
    platform->setAds(std::move(network));
    engine::GameObject& adverts = world.createObject("Adverts");
    world.keepOnLoad(adverts);  // as on the launch scene: it outlives the levels
    adverts.addComponent<AdManager>();
    adverts.addComponent<AdController>();  // the adapter between the manager and the network
    ASSERT_TRUE(AdManager::instance);
}

void HudFixture::endVideo(bool rewarded) {
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->closeVideo(rewarded)) << "no video was showing";
    world.stepFrames(1);
}

void HudFixture::click(const std::string& path) {
    std::string error;
    ASSERT_TRUE(ui().pointerAtPath("HUD/" + path, engine::PointerAction::Click, engine::Vec2(0.0f), &error))
        << error;
}

bool HudFixture::shown(const std::string& path) { return object("HUD/" + path).activeInHierarchy(); }

std::string HudFixture::textOf(const std::string& path) {
    const auto* text = object("HUD/" + path).getComponent<engine::Text>();
    // gtest's ASSERT macros need a void function, so a missing text is recorded as a failure here
    // and the caller gets an empty string.
    EXPECT_NE(text, nullptr) << path;
    return text != nullptr ? text->text : std::string();
}

}  // namespace game::testing
