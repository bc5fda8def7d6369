#include "game/monetisation/PlatformLinks.h"

#include <cctype>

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

namespace {

// "javascript:", "file:", "market:", "https:" ...: an address with a scheme of its own is not a path on the host.
bool hasScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    for (const char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string fileHostAddress(const engine::World& world, const std::string& path) {
    auto* platform = engine::platform::Platform::of(world);
    // Only a plain path is made an address on the file host; anything with a scheme stays as it is, so the URL
    // opener and the web requests judge it as written.
    if (platform == nullptr || hasScheme(path)) {
        return path;
    }
    return platform->appInfo().fileHostAddress(path);
}

std::string applicationIdentifier(const engine::World& world) {
    auto* platform = engine::platform::Platform::of(world);
    return platform != nullptr ? platform->appInfo().applicationIdentifier
                               : std::string(engine::platform::AppInfo::kApplicationIdentifier);
}

void activityCall(const engine::World& world, std::string_view method, int32_t argument) {
    engine::Log::info("activity call {}({}): the desktop has no activity class", method, argument);
    if (auto* platform = engine::platform::Platform::of(world)) {
        platform->device().callActivity(std::string(method), std::to_string(argument));
    }
}

}  // namespace game::links
