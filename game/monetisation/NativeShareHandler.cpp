/*
 * Builds a store address from the application's identifier and hands it, with a line of text, to
 * the platform's share sheet. The component publishes itself in Instance on awake, and without
 * platform services a share request ends in a warning.
 */
#include "game/monetisation/NativeShareHandler.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/LogSystem.h"

namespace game {

engine::Ref<NativeShareHandler> NativeShareHandler::Instance;

void NativeShareHandler::awake() { Instance = this; }

void NativeShareHandler::onDestroy() {
    // A later handler may already have taken Instance in its own awake; clearing it
    // unconditionally would unpublish that one.
    if (Instance.get() == this) {
        Instance = nullptr;
    }
}

void NativeShareHandler::NativeShareLink() {
    auto* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        LogSystem::LogWarning("NativeShareHandler: no share sheet");
        return;
    }
    // Rebuilt on each call, so a value configured for appUrl is overwritten before it is used.
    appUrl = kStorePage + platform->appInfo().applicationIdentifier;
    platform->share().share(platform->appInfo().productName, "All New Exciting Game\n" + appUrl);
}

void NativeShareHandler::registerType() {
    engine::Registry::instance()
        .define<NativeShareHandler>("NativeShareHandler")
        .field("appUrl", &NativeShareHandler::appUrl)
        .op("NativeShareLink", &NativeShareHandler::NativeShareLink)
        .staticField("Instance", &Instance);
}

}  // namespace game
