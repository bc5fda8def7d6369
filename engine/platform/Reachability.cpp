/*
 * Answers whether the network counts as reachable: a fixed yes or no in the forced modes, or the
 * word of a replaceable probe in Auto. Nothing is cached, so two calls in a row may differ. The
 * default probe looks at local interfaces alone, so its yes means a link is up, not that a server
 * answers.
 */
#include "engine/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine::platform {

std::optional<NetworkMode> parseNetworkMode(std::string_view text) {
    if (text == "online") {
        return NetworkMode::Online;
    }
    if (text == "offline") {
        return NetworkMode::Offline;
    }
    if (text == "auto") {
        return NetworkMode::Auto;
    }
    return std::nullopt;
}

std::string_view networkModeName(NetworkMode mode) {
    switch (mode) {
        case NetworkMode::Online: return "online";
        case NetworkMode::Offline: return "offline";
        case NetworkMode::Auto: return "auto";
    }
    return "auto";
}

Reachability::Reachability() : probe_(&Reachability::anyNonLoopbackInterfaceUp) {}

bool Reachability::isReachable() const {
    switch (mode_) {
        case NetworkMode::Online: return true;
        case NetworkMode::Offline: return false;
        case NetworkMode::Auto: return probe_ && probe_();
    }
    return false;
}

void Reachability::setInterfaceProbe(std::function<bool()> probe) {
    // An empty probe puts the system's check back, so Auto keeps a probe to ask.
    probe_ = probe ? std::move(probe) : std::function<bool()>(&Reachability::anyNonLoopbackInterfaceUp);
}

bool Reachability::anyNonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // getifaddrs may list an interface without an address; such an entry doesn't count as a
        // connection.
        found = entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
                (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace engine::platform
