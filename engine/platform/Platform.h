#pragma once
// The platform services of one world. The queue of notifications is drained at the start of every frame, so
// the services' completions reach the game on the main thread between frames. The desktop's services are
// installed by default; tests swap in doubles.

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/ImagePictures.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
class Console;
}

namespace engine::platform {

class AdNetwork;
class SimulatedAdNetwork;
class WebRequests;

class Platform : public WorldSystem {
public:
    Platform();
    ~Platform() override;

    static Platform* of(const World& world) { return world.system<Platform>(); }

    void beginFrame(World&) override { queue_.drain(); }

    MainThreadQueue& queue() { return queue_; }

    AdNetwork& ads() { return *ads_; }
    /// The simulated network when it is the one installed (the console and the frontend drive it), else null.
    SimulatedAdNetwork* simulatedAds() { return simulated_; }
    void setAds(std::unique_ptr<AdNetwork> ads);

    /// Web requests: libcurl by default (its worker thread starts with the first request).
    WebRequests& web() { return *web_; }
    void setWeb(std::unique_ptr<WebRequests> web);
    ImagePictures& pictures() { return pictures_; }
    Reachability& reachability() { return reachability_; }
    UrlOpener& urls() { return urls_; }
    AppInfo& appInfo() { return appInfo_; }

private:
    // Declared first, so that it outlives every service that posts to it.
    MainThreadQueue queue_;
    ImagePictures pictures_;
    Reachability reachability_;
    UrlOpener urls_;
    AppInfo appInfo_;
    std::unique_ptr<AdNetwork> ads_;
    SimulatedAdNetwork* simulated_ = nullptr;
    std::unique_ptr<WebRequests> web_;
};

/// Console commands of the simulated services: `ad fill video on|off`, `ad finish`, `ad skip`, `ad close`;
/// `net online|offline|auto`; `expect opened "URL"`.
void addPlatformCommands(Console& console);

}  // namespace engine::platform
