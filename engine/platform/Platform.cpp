/*
 * Owns the platform services and ties them to the frame. Services start with desktop or simulated
 * defaults, and the setters swap in others, ignoring null so that no service is ever missing. Each
 * frame, suspended or not, runs the services: simulated ads move on, queued notifications are run,
 * then due reminders are delivered. Whether an ad is showing afterwards decides if the world is
 * suspended and whether pause listeners are told.
 */
#include "engine/platform/Platform.h"

#include <algorithm>

#include "engine/console/Console.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/WebRequestsCurl.h"

namespace engine::platform {

Platform::Platform()
    : clock_(std::make_unique<SystemClock>()),
      notifications_(std::make_unique<FileNotifications>()),
      web_(std::make_unique<WebRequestsCurl>(queue_, pictures_)) {
    auto simulated = std::make_unique<SimulatedAdNetwork>(queue_);
    // The probe holds `this`, so it is valid only while this object stays at its address.
    simulated->setOnlineProbe([this] { return reachability_.isReachable(); });
    // A second, non-owning pointer to the object in ads_, to be updated whenever ads_ changes.
    simulated_ = simulated.get();
    ads_ = std::move(simulated);
}

Platform::~Platform() {
    if (ads_) {
        ads_->setListener(nullptr);
    }
}

void Platform::setAds(std::unique_ptr<AdNetwork> ads) {
    if (!ads) {
        return;
    }
    // The listener passes to the new network before the old one is detached and destroyed, so
    // whoever set it need not do so again.
    ads->setListener(ads_->listener());
    ads_->setListener(nullptr);
    ads_ = std::move(ads);
    // Null for any other kind of network, which runServices then does not advance.
    simulated_ = dynamic_cast<SimulatedAdNetwork*>(ads_.get());
}

void Platform::runServices(World& world) {
    if (simulated_ != nullptr) {
        // Advanced before the drain, so whatever this step posts runs in the same frame. Unscaled
        // time keeps ads independent of the game's time scale.
        simulated_->advance(world.time().unscaledDeltaTime);
    }
    queue_.drain();
    notifications_->deliverDue(clock_->now());
}

void Platform::beginFrame(World& world) { runServices(world); }

// Reads the ad state right after the services, so the world can resume as soon as a queued call
// has ended the ad.
void Platform::whileSuspended(World& world) {
    runServices(world);
    updateSuspension(world);
}

void Platform::endFrame(World& world) { updateSuspension(world); }

void Platform::updateSuspension(World& world) {
    const bool fullScreen = ads_->showing() != AdShowing::None;
    world.setSuspended(fullScreen);
    // Listeners hear changes only: an ad showing for three frames in a row gives one call with
    // true, and one with false when it ends.
    if (fullScreen == paused_) {
        return;
    }
    paused_ = fullScreen;
    // Working on a copy also means that a listener removed by another during this round is still
    // called once more.
    const auto listeners = pauseListeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) {
        listener(paused_);
    }
}

int Platform::addPauseListener(PauseListener listener) {
    // The counter only grows, so an old id cannot remove a newer listener.
    pauseListeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void Platform::removePauseListener(int id) {
    std::erase_if(pauseListeners_, [id](const auto& entry) { return entry.first == id; });
}

void Platform::setClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
    }
}

void Platform::setNotifications(std::unique_ptr<Notifications> notifications) {
    if (notifications) {
        notifications_ = std::move(notifications);
    }
}

void Platform::setDataFolder(const std::filesystem::path& folder) {
    // Only the file-backed scheduler has a folder; any other keeps its schedule as it is.
    if (auto* file = dynamic_cast<FileNotifications*>(notifications_.get())) {
        file->setFolder(folder);
    }
    social_.setFolder(folder);
}

void Platform::setWeb(std::unique_ptr<WebRequests> web) {
    if (web) {
        web_ = std::move(web);
    }
}

// Reports the failure itself, so a handler that gets null simply returns false.
Platform* platformOf(CommandContext& ctx) {
    Platform* platform = Platform::of(ctx.world());
    if (platform == nullptr) {
        ctx.fail("this world has no platform services");
    }
    return platform;
}

}  // namespace engine::platform
