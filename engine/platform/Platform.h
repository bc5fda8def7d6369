#pragma once
// The platform services of one world. The queue of notifications is drained at the start of every frame, so
// the services' completions reach the game on the main thread between frames. The desktop's services are
// installed by default; tests swap in doubles.
//
// While a full-screen advert shows, the world is suspended from the next frame on (as a phone pauses the game
// under an advert), and the application's pause and resume are told to whoever listens for them.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/ImagePictures.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/Social.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
class CommandContext;
class Console;
}

namespace engine::platform {

class AdNetwork;
class SimulatedAdNetwork;
class WebRequests;

class Platform : public WorldSystem {
public:
    using PauseListener = std::function<void(bool paused)>;

    Platform();
    ~Platform() override;

    static Platform* of(const World& world) { return world.system<Platform>(); }

    void beginFrame(World& world) override;
    void endFrame(World& world) override;
    void whileSuspended(World& world) override;

    MainThreadQueue& queue() { return queue_; }

    AdNetwork& ads() { return *ads_; }
    /// The simulated network when it is the one installed (the console and the frontend drive it), else null.
    SimulatedAdNetwork* simulatedAds() { return simulated_; }
    void setAds(std::unique_ptr<AdNetwork> ads);

    /// Told true when the application goes to the background (a full-screen advert), false when it is back.
    int addPauseListener(PauseListener listener);
    void removePauseListener(int id);
    bool applicationPaused() const { return paused_; }

    /// Web requests: libcurl by default (its worker thread starts with the first request).
    WebRequests& web() { return *web_; }
    void setWeb(std::unique_ptr<WebRequests> web);
    ImagePictures& pictures() { return pictures_; }
    Reachability& reachability() { return reachability_; }
    UrlOpener& urls() { return urls_; }
    AppInfo& appInfo() { return appInfo_; }

    /// The wall clock (the system's by default; tests set a double). Reminders due by it are delivered each frame.
    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock);
    /// The reminder schedule (in memory until `setDataFolder`; tests may set a double).
    Notifications& notifications() { return *notifications_; }
    void setNotifications(std::unique_ptr<Notifications> notifications);
    ShareSheet& share() { return share_; }
    Social& social() { return social_; }
    Device& device() { return device_; }
    /// The data folder: where the reminder schedule and the social login live.
    void setDataFolder(const std::filesystem::path& folder);

private:
    void runServices(World& world);
    void updateSuspension(World& world);

    // Declared first, so that it outlives every service that posts to it.
    MainThreadQueue queue_;
    ImagePictures pictures_;
    Reachability reachability_;
    UrlOpener urls_;
    AppInfo appInfo_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Notifications> notifications_;
    ShareSheet share_;
    Social social_{queue_};
    Device device_;
    std::unique_ptr<AdNetwork> ads_;
    SimulatedAdNetwork* simulated_ = nullptr;
    std::unique_ptr<WebRequests> web_;
    std::vector<std::pair<int, PauseListener>> pauseListeners_;
    int lastListener_ = 0;
    bool paused_ = false;
};

/// Console commands of the simulated services: `ad ...`; `net online|offline|auto`; `expect opened "URL"`.
void addPlatformCommands(Console& console);

/// The platform services of a console command's world; null, with the command failed, when it has none.
Platform* platformOf(CommandContext& ctx);

}  // namespace engine::platform
