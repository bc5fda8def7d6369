#pragma once
// What the advert manager and the configuration reader ask of the platform: whether the internet can be reached,
// opening an outbound address (only through the safe URL opener; anything it refuses is logged and dropped),
// the full address of a path on the maker's file host, and the call into the phone's own activity class.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace game::links {

bool reachable(const engine::World& world);
/// Opens `url` when the URL opener accepts it; false (and a log line with the address made safe) when not.
bool open(const engine::World& world, const std::string& url);
/// `path` under the maker's file host; an absolute http(s) address stays as it is.
std::string fileHostAddress(const engine::World& world, const std::string& path);
/// This application's identifier ("org.ridgeshot.game").
std::string applicationIdentifier(const engine::World& world);
/// The static method `method` of the phone's activity class, called with one argument. The desktop has no such
/// class: the call is logged and recorded by the device (`expect activity "shareIt(2)"`).
void activityCall(const engine::World& world, std::string_view method, int32_t argument);

}  // namespace game::links
