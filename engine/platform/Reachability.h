#pragma once
// Whether the internet can be reached, as the game asks before it fetches its configuration or loads adverts.
// `--network online|offline|auto` sets the mode; the console's `net online|offline` changes it in a run. Auto
// asks the system whether any network interface other than loopback is up (looked up again on every question).

#include <functional>
#include <optional>
#include <string_view>

namespace engine::platform {

enum class NetworkMode { Online, Offline, Auto };

std::optional<NetworkMode> parseNetworkMode(std::string_view text);
std::string_view networkModeName(NetworkMode mode);

class Reachability {
public:
    /// Auto by default.
    Reachability();

    void setMode(NetworkMode mode) { mode_ = mode; }
    NetworkMode mode() const { return mode_; }
    bool isReachable() const;

    /// What Auto asks; tests replace the system's answer.
    void setInterfaceProbe(std::function<bool()> probe);
    /// True when an interface other than loopback is up and running.
    static bool anyNonLoopbackInterfaceUp();

private:
    NetworkMode mode_ = NetworkMode::Auto;
    std::function<bool()> probe_;
};

}  // namespace engine::platform
