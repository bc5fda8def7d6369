#include "game/monetisation/PlatformLinks.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebText.h"

namespace game::links {

bool reachable(const engine::World& world) {
    auto* platform = engine::platform::Platform::of(world);
    return platform != nullptr && platform->reachability().isReachable();
}

bool open(const engine::World& world, const std::string& url) {
    auto* platform = engine::platform::Platform::of(world);
    std::string why;
    if (platform == nullptr) {
        why = "no platform services";
    } else if (platform->urls().open(url, &why)) {
        engine::Log::info("opened {}", engine::platform::networkTextForLog(url));
        return true;
    }
    engine::Log::warning("link not opened ({}): {}", why, engine::platform::networkTextForLog(url));
    return false;
}

std::string fileHostAddress(const engine::World& world, const std::string& path) {
    auto* platform = engine::platform::Platform::of(world);
    return platform != nullptr ? platform->appInfo().fileHostAddress(path) : path;
}

std::string applicationIdentifier(const engine::World& world) {
    auto* platform = engine::platform::Platform::of(world);
    return platform != nullptr ? platform->appInfo().applicationIdentifier
                               : std::string(engine::platform::AppInfo::kApplicationIdentifier);
}

void activityCall(std::string_view method, int32_t argument) {
    engine::Log::info("activity call {}({}): the desktop has no activity class", method, argument);
}

}  // namespace game::links
