#pragma once
// The advert network as the game sees it: one interstitial at a time, rewarded videos that the network loads by
// itself, and a banner strip at the bottom of the screen. Calls go in; what happens comes back as notifications
// to the one listener, always through the main-thread queue, so game code never hears of an advert in the middle
// of its own frame. A notification posted while a listener was set but delivered after it left is dropped.

#include <memory>
#include <string>

#include "engine/platform/MainThreadQueue.h"

namespace engine::platform {

/// What the network tells; every handler runs on the main thread between frames.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;

    virtual void onInterstitialReady() {}
    virtual void onInterstitialLoadFailed(const std::string& /*error*/) {}
    virtual void onInterstitialOpened() {}
    virtual void onInterstitialShowSucceeded() {}
    virtual void onInterstitialShowFailed(const std::string& /*error*/) {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialClosed() {}

    virtual void onVideoAvailabilityChanged(bool /*available*/) {}
    virtual void onVideoOpened() {}
    virtual void onVideoStarted() {}
    virtual void onVideoEnded() {}
    virtual void onVideoClicked() {}
    virtual void onVideoRewarded() {}
    virtual void onVideoShowFailed(const std::string& /*error*/) {}
    virtual void onVideoClosed() {}

    virtual void onBannerLoaded() {}
    virtual void onBannerLoadFailed(const std::string& /*error*/) {}
    virtual void onBannerClicked() {}
    virtual void onBannerScreenPresented() {}
    virtual void onBannerScreenDismissed() {}
    virtual void onBannerLeftApplication() {}
};

/// The full-screen advert on screen, if any.
enum class AdShowing { None, Interstitial, Video };

class AdNetwork {
public:
    explicit AdNetwork(MainThreadQueue& queue) : queue_(queue), slot_(std::make_shared<Slot>()) {}
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// The one receiver of notifications; null to stop hearing them (those already posted are dropped).
    void setListener(AdNetworkListener* listener) { slot_->listener = listener; }
    AdNetworkListener* listener() const { return slot_->listener; }

    /// Starts the network with the application's key; an empty key fails, and nothing fills after that.
    virtual bool initialise(const std::string& appKey) = 0;
    virtual bool initialised() const = 0;
    /// The network watches reachability itself and fails loads while offline.
    virtual void setNetworkTracking(bool on) = 0;
    /// A diagnostic self-check; its report never carries the key.
    virtual void validateIntegration() = 0;
    /// The application went to the background (true) or came back.
    virtual void onApplicationPause(bool paused) = 0;

    virtual bool isInterstitialReady() const = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;

    /// A video can be shown now: the network has one and nothing full-screen is on screen.
    virtual bool isRewardedVideoReady() const = 0;
    virtual void showRewardedVideo() = 0;

    virtual void loadBanner() = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void destroyBanner() = 0;

    virtual AdShowing showing() const = 0;
    bool isShowingVideo() const { return showing() == AdShowing::Video; }

protected:
    /// Hands `handler` to the listener on the main thread, if one is still listening then.
    template <class F>
    void notify(F handler) {
        queue_.post([slot = std::weak_ptr<Slot>(slot_), handler = std::move(handler)] {
            if (auto held = slot.lock(); held && held->listener != nullptr) {
                handler(*held->listener);
            }
        });
    }

    MainThreadQueue& queue_;

private:
    struct Slot {
        AdNetworkListener* listener = nullptr;
    };
    std::shared_ptr<Slot> slot_;
};

}  // namespace engine::platform
