#include "game/monetisation/PlatformLinks.h"

#include "engine/core/Log.h"

namespace game::links {

bool reachable(const engine::World&) { return true; }

bool open(const engine::World&, const std::string&) {
    engine::Log::warning("no URL opener: link dropped");
    return false;
}

std::string fileHostAddress(const engine::World&, const std::string& path) { return path; }

void activityCall(std::string_view method, int32_t argument) {
    engine::Log::info("activity call {}({}): the desktop has no activity class", method, argument);
}

}  // namespace game::links
