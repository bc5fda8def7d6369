#pragma once
// A small world with the launch scene's advert object as the game has it (AdManager, AdController,
// CallbacksController on one object kept across loads) over a stand-in network that the test drives.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/AdNetworkDouble.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/AdController.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/CallbacksController.h"
#include "tests/game/state/StateFixture.h"

namespace game::testing {

class AdvertsFixture : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        platform = &world.addSystem<engine::platform::Platform>();
        auto fake = std::make_unique<engine::platform::AdNetworkDouble>(platform->queue());
        ads = fake.get();
        platform->setAds(std::move(fake));
        makeAdverts();
    }

    /// The advert object, new (a previous one is destroyed first): the launch's defaults again.
    virtual void makeAdverts() {
        if (manager != nullptr) {
            world.destroyImmediate(manager->gameObject());
        }
        engine::GameObject& adverts = world.createObject("Adverts");
        world.keepOnLoad(adverts);
        manager = adverts.addComponent<AdManager>();
        controller = adverts.addComponent<AdController>();
        controller->NetworkAppKey = kKey;
        callbacks = adverts.addComponent<CallbacksController>();
        world.stepFrames(1);
    }

    static constexpr const char* kKey = "key-of-the-test-7f3a";

    /// A callback that records what it was told.
    std::function<void(bool)> recorder() {
        return [this](bool rewarded) { results.push_back(rewarded); };
    }

    /// The world's game clock moved to `seconds` (frames of a second each, so the clock is exact).
    void clockTo(double seconds) {
        world.setFrameTime(0.25f);
        while (world.time().time + 1e-6 < seconds) {
            world.stepFrames(1);
        }
        world.setFrameTime(1.0f / 60.0f);
    }

    engine::platform::Platform* platform = nullptr;
    engine::platform::AdNetworkDouble* ads = nullptr;
    AdManager* manager = nullptr;
    AdController* controller = nullptr;
    CallbacksController* callbacks = nullptr;
    std::vector<bool> results;
};

}  // namespace game::testing
