#pragma once
// The platform services of one world. The queue of notifications is drained at the start of every frame, so
// the services' completions reach the game on the main thread between frames. The desktop's services are
// installed by default; tests swap in doubles.

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {
class Console;
}

namespace engine::platform {

class AdNetwork;
class SimulatedAdNetwork;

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

private:
    MainThreadQueue queue_;
    std::unique_ptr<AdNetwork> ads_;
    SimulatedAdNetwork* simulated_ = nullptr;
};

/// Console commands of the simulated services: `ad fill video on|off`, `ad finish`, `ad skip`, `ad close`.
void addPlatformCommands(Console& console);

}  // namespace engine::platform
