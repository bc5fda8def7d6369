/*
 * Asks the device for windowed mode on waking and for full screen one second later, with a saved
 * flag that makes later launches skip both.
 */
#include "game/monetisation/FullScreenController.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/state/SavedData.h"

namespace game {

void FullScreenController::awake() {
    if (saved::getInt(kKey, 0) != 0) {
        return;
    }
    if (auto* platform = engine::platform::Platform::of(world())) {
        platform->device().setFullScreen(false);
    }
    invoke("ShowFullScreen", 1.0f);
}

void FullScreenController::ShowFullScreen() {
    if (auto* platform = engine::platform::Platform::of(world())) {
        platform->device().setFullScreen(true);
    }
    // Written only after the delayed step, so a launch that ends within that second goes through
    // the sequence again next time.
    saved::setInt(kKey, 1);
}

void FullScreenController::registerType() {
    engine::Registry::instance()
        .define<FullScreenController>("FullScreenController")
        .op("ShowFullScreen", &FullScreenController::ShowFullScreen);
}

}  // namespace game
