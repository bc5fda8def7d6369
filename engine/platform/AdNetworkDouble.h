#pragma once
// A stand-in advert network for tests: it counts what it was asked and sends the notifications a test asks for,
// through the same main-thread queue as the real one. Loads never complete by themselves: the test says how
// each one ends. A video shows only while `ready`; an interstitial only after `interstitialLoaded()`.

#include <string>

#include "engine/platform/AdNetwork.h"

namespace engine::platform {

class AdNetworkDouble : public AdNetwork {
public:
    explicit AdNetworkDouble(MainThreadQueue& queue) : AdNetwork(queue) {}

    bool ready = true;  // a rewarded video is available
    int videoRequests = 0;  // every showRewardedVideo call, shown or not
    int interstitialLoads = 0;
    int interstitialShows = 0;  // shows that put an interstitial on screen
    int bannerLoads = 0;
    int bannerDisplays = 0;
    int bannerHides = 0;
    int bannerDestroys = 0;
    std::string initialisedWith;
    bool tracking = false;
    bool paused = false;

    bool initialise(const std::string& appKey) override;
    bool initialised() const override { return !initialisedWith.empty(); }
    void setNetworkTracking(bool on) override { tracking = on; }
    void validateIntegration() override {}
    void onApplicationPause(bool isPaused) override { paused = isPaused; }

    bool isInterstitialReady() const override { return interstitialReady_; }
    void loadInterstitial() override { ++interstitialLoads; }
    void showInterstitial() override;

    bool isRewardedVideoReady() const override { return ready && showing_ == AdShowing::None; }
    void showRewardedVideo() override;

    void loadBanner() override { ++bannerLoads; }
    void displayBanner() override { ++bannerDisplays; }
    void hideBanner() override { ++bannerHides; }
    void destroyBanner() override { ++bannerDestroys; }

    AdShowing showing() const override { return showing_; }

    // --- what the test makes the network say ---
    void interstitialLoaded();
    void interstitialLoadFailed(const std::string& error);
    /// Closes the interstitial on screen; false when there is none.
    bool closeInterstitial();
    /// Closes the video on screen, after its reward notice when `rewarded`; false when there is none.
    bool closeVideo(bool rewarded);
    /// Notices that no show started: a reward, a close.
    void strayReward();
    void strayClose();
    void videoShowFailed();
    void bannerLoaded();
    void bannerLoadFailed(const std::string& error);

private:
    bool interstitialReady_ = false;
    AdShowing showing_ = AdShowing::None;
};

}  // namespace engine::platform
