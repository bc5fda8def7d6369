#pragma once
// The only component that talks to the advert network. It turns the manager's requests into the network's calls
// and the network's notifications into the manager's callbacks: interstitials (loaded one at a time, the next one
// requested after every close and whenever a show finds none), rewarded videos (the network loads them itself)
// and the banner strip (idle -> requesting -> loaded; no retry after a failure until the next show).
//
// A video's close is reported to the manager once per video this adapter started, with whether its reward
// notice came first; a close or reward notice that no show started is dropped with a log line, so a skipped,
// failed or absent video never pays. The application key goes to the network and nowhere else: no log line,
// message or file carries it.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/AdNetwork.h"

namespace game {

class AdController : public engine::Component, public engine::platform::AdNetworkListener {
public:
    static engine::Ref<AdController> Instance;

    std::string NetworkAppKey;  // set in the launch scene
    int32_t RequestInterstitialLoopCheckCount = 0;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void RequestNetworkInterstitial();
    void ShowNetworkInterstitial();
    void ShowNetworkRewardedVideo();
    void RequestNetworkBannerAd();
    void ShowNetworkBannerAd();
    void HideNetworkBannerAd();
    void DestroyNetworkBannerAd();
    void NetworkValidateCheck();
    /// The application went to the background (a full-screen advert over the game) or came back.
    void OnApplicationPause(bool isPaused);

    bool bannerLoaded() const { return IsNetworkBannerAdLoaded; }
    bool mayRequestBanner() const { return IsReadyToRequestNetworkBannerAd; }

    // --- the network's notifications ---
    void onInterstitialReady() override;
    void onInterstitialLoadFailed(const std::string& error) override;
    void onInterstitialOpened() override;
    void onInterstitialShowSucceeded() override;
    void onInterstitialShowFailed(const std::string& error) override;
    void onInterstitialClicked() override;
    void onInterstitialClosed() override;
    void onVideoAvailabilityChanged(bool available) override;
    void onVideoOpened() override;
    void onVideoStarted() override;
    void onVideoEnded() override;
    void onVideoClicked() override;
    void onVideoRewarded() override;
    void onVideoShowFailed(const std::string& error) override;
    void onVideoClosed() override;
    void onBannerLoaded() override;
    void onBannerLoadFailed(const std::string& error) override;
    void onBannerClicked() override;
    void onBannerScreenPresented() override;
    void onBannerScreenDismissed() override;
    void onBannerLeftApplication() override;

    static void registerType();

private:
    engine::platform::AdNetwork* network() const;

    bool IsNetworkBannerAdLoaded = false;
    bool IsReadyToRequestNetworkBannerAd = true;
    bool IsVideoRewarded = false;
    bool videoStarted_ = false;  // a video this adapter showed has not reported its close yet
    int pauseListener_ = -1;
};

}  // namespace game
