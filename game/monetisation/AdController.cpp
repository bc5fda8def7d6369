/*
 * Stands between the game and the ad network: the game's requests go out through the Request,
 * Show, Hide and Destroy methods, and the network answers through the on... notifications. Two
 * pairs of flags carry the state between them. The banner pair tells whether a load may be
 * requested and whether a banner is loaded; the video pair tells whether a rewarded video is open
 * and whether its reward was earned. AdManager is told when an interstitial closes, a banner loads
 * or a video ends, and it is also asked for a new ad when none is ready. Each call looks the
 * network up again and does without it if there is none.
 */
#include "game/monetisation/AdController.h"

#include <fmt/format.h>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebText.h"
#include "game/monetisation/AdManager.h"
#include "game/monetisation/LogSystem.h"

namespace game {

engine::Ref<AdController> AdController::Instance;

namespace {

// The network's own words, made safe for one log line.
std::string said(const std::string& text) { return engine::platform::networkTextForLog(text); }

}  // namespace

void AdController::awake() { Instance = this; }

// Gives null when the world has no platform services, so callers test the result before using it.
engine::platform::AdNetwork* AdController::network() const {
    auto* platform = engine::platform::Platform::of(world());
    return platform != nullptr ? &platform->ads() : nullptr;
}

void AdController::onEnable() {
    if (auto* ads = network()) {
        // The network is handed a plain pointer to this component, which is why onDisable and
        // onDestroy take it back.
        ads->setListener(this);
    }
}

void AdController::onDisable() {
    // The slot is cleared only while it still holds this object, so a controller that registered
    // later keeps its place.
    if (auto* ads = network(); ads != nullptr && ads->listener() == this) {
        ads->setListener(nullptr);
    }
}

void AdController::start() {
    IsNetworkBannerAdLoaded = false;
    IsReadyToRequestNetworkBannerAd = true;
    auto* platform = engine::platform::Platform::of(world());
    if (platform == nullptr) {
        LogSystem::LogError("ad network: no platform services");
        return;
    }
    // The pause callback may outlive the component, so it holds a Ref and tests it before the
    // call.
    const engine::Ref<AdController> self(this);
    pauseListener_ = platform->addPauseListener([self](bool paused) {
        if (self) {
            self->OnApplicationPause(paused);
        }
    });
    engine::platform::AdNetwork& ads = platform->ads();
    ads.setNetworkTracking(true);
    NetworkValidateCheck();
    // The key goes to the network only; the line below says whether it took it, never what it was.
    const bool started = ads.initialise(NetworkAppKey);
    LogSystem::Log(started ? "ad network: initialised with the application key"
                           : "ad network: not initialised (no application key set)");
    if (AdManager::instance) {
        AdManager::instance->RequestAd();
    }
}

void AdController::onDestroy() {
    DestroyNetworkBannerAd();
    // An id below 0 counts as no listener added, so there is nothing to remove.
    if (auto* platform = engine::platform::Platform::of(world()); platform != nullptr && pauseListener_ >= 0) {
        platform->removePauseListener(pauseListener_);
    }
    // onDisable may have emptied the slot already; the comparison then fails and nothing more is
    // done.
    if (auto* ads = network(); ads != nullptr && ads->listener() == this) {
        ads->setListener(nullptr);
    }
}

void AdController::RequestNetworkInterstitial() {
    LogSystem::Log("ad network: interstitial requested");
    auto* ads = network();
    if (ads == nullptr) {
        return;
    }
    if (ads->isInterstitialReady()) {
        LogSystem::Log("ad network: interstitial already loaded");
        return;
    }
    // Counts the loads passed on to the network; calls that returned above, without a network or
    // with an ad already loaded, are left out.
    ++RequestInterstitialLoopCheckCount;
    ads->loadInterstitial();
}

void AdController::ShowNetworkInterstitial() {
    LogSystem::Log("ad network: show interstitial");
    auto* ads = network();
    if (ads != nullptr && ads->isInterstitialReady()) {
        ads->showInterstitial();
        return;
    }
    LogSystem::Log("ad network: interstitial not ready");
    // Nothing is shown on this call; AdManager is asked for an ad so that a later call may find
    // one.
    if (AdManager::instance) {
        AdManager::instance->RequestAd();
    }
}

void AdController::ShowNetworkRewardedVideo() {
    auto* ads = network();
    // videoStarted_ keeps a second video from being started over an open one. It falls again in
    // onVideoClosed or onVideoShowFailed.
    const bool available = ads != nullptr && ads->isRewardedVideoReady() && !videoStarted_;
    LogSystem::Log(available ? "ad network: rewarded video available" : "ad network: rewarded video not available");
    if (!available) {
        if (AdManager::instance) {
            AdManager::instance->ShowToast(AdManager::kVideoNotAvailable);
        }
        return;
    }
    // Both flags are set before the show, so a notification that arrives during the call already
    // finds them right, and no reward is carried over from an earlier video.
    IsVideoRewarded = false;
    videoStarted_ = true;
    ads->showRewardedVideo();
}

void AdController::RequestNetworkBannerAd() {
    LogSystem::Log(fmt::format("ad network: banner requested, loaded={}", IsNetworkBannerAdLoaded));
    auto* ads = network();
    // Keeps to one banner load at a time. The ready flag falls below and rises again when the load
    // fails or the banner is destroyed; after a successful load the loaded flag blocks further
    // requests by itself.
    if (ads == nullptr || !IsReadyToRequestNetworkBannerAd || IsNetworkBannerAdLoaded) {
        return;
    }
    IsReadyToRequestNetworkBannerAd = false;
    ads->loadBanner();
}

void AdController::ShowNetworkBannerAd() {
    LogSystem::Log(fmt::format("ad network: show banner, loaded={}", IsNetworkBannerAdLoaded));
    if (!IsNetworkBannerAdLoaded) {
        // The request ends this call without a banner. When the load succeeds, onBannerLoaded
        // passes on to AdManager's CheckNShowBannerAd.
        RequestNetworkBannerAd();
        return;
    }
    if (auto* ads = network()) {
        ads->displayBanner();
    }
}

void AdController::HideNetworkBannerAd() {
    LogSystem::Log("ad network: hide banner");
    if (auto* ads = network(); ads != nullptr && IsNetworkBannerAdLoaded) {
        ads->hideBanner();
    }
}

void AdController::DestroyNetworkBannerAd() {
    LogSystem::Log("ad network: destroy banner");
    if (auto* ads = network(); ads != nullptr && IsNetworkBannerAdLoaded) {
        ads->destroyBanner();
        // Loaded false and ready true is the state start() sets, so the next request goes through
        // again.
        IsNetworkBannerAdLoaded = false;
        IsReadyToRequestNetworkBannerAd = true;
    }
}

void AdController::NetworkValidateCheck() {
    if (auto* ads = network()) {
        ads->validateIntegration();
    }
}

void AdController::OnApplicationPause(bool isPaused) {
    LogSystem::Log(isPaused ? "ad network: application paused" : "ad network: application resumed");
    if (auto* ads = network()) {
        ads->onApplicationPause(isPaused);
    }
}

// --- interstitial notifications ---

void AdController::onInterstitialReady() { LogSystem::Log("ad network: interstitial ready"); }

void AdController::onInterstitialLoadFailed(const std::string& error) {
    LogSystem::Log("ad network: interstitial load failed: " + said(error));
}

void AdController::onInterstitialOpened() { LogSystem::Log("ad network: interstitial opened"); }

void AdController::onInterstitialShowSucceeded() { LogSystem::Log("ad network: interstitial show succeeded"); }

void AdController::onInterstitialShowFailed(const std::string& error) {
    LogSystem::Log("ad network: interstitial show failed: " + said(error));
}

void AdController::onInterstitialClicked() { LogSystem::Log("ad network: interstitial clicked"); }

void AdController::onInterstitialClosed() {
    LogSystem::Log("ad network: interstitial closed");
    // With the ad closed, AdManager is asked for the next one straight away.
    if (AdManager::instance) {
        AdManager::instance->RequestAd();
    }
}

// --- rewarded video notifications ---

void AdController::onVideoAvailabilityChanged(bool available) {
    LogSystem::Log(fmt::format("ad network: rewarded video availability changed: {}", available));
}

void AdController::onVideoOpened() { LogSystem::Log("ad network: rewarded video opened"); }

void AdController::onVideoStarted() { LogSystem::Log("ad network: rewarded video started"); }

void AdController::onVideoEnded() { LogSystem::Log("ad network: rewarded video ended"); }

void AdController::onVideoClicked() { LogSystem::Log("ad network: rewarded video clicked"); }

void AdController::onVideoRewarded() {
    // A reward counts only for a video that ShowNetworkRewardedVideo started and that has not
    // closed yet.
    if (!videoStarted_) {
        LogSystem::LogWarning("ad network: reward notice without a video shown, dropped");
        return;
    }
    LogSystem::Log("ad network: rewarded video rewarded");
    // The reward is noted here and handed over at the close, when onVideoClosed passes the flag to
    // AdManager.
    IsVideoRewarded = true;
}

void AdController::onVideoShowFailed(const std::string& error) {
    LogSystem::Log("ad network: rewarded video show failed: " + said(error));
    videoStarted_ = false;  // nothing is on screen, so no close of it can come
    IsVideoRewarded = false;
}

void AdController::onVideoClosed() {
    // A repeated close notice for the same video stops here, so one show leads to at most one
    // VideoWatchedSuccessfully call.
    if (!videoStarted_) {
        LogSystem::LogWarning("ad network: rewarded video close without a video shown, dropped");
        return;
    }
    // The result is copied out so that both flags can be reset before AdManager is called. If its
    // handling starts another video, the controller is already free, and the new video's flags are
    // not overwritten afterwards.
    const bool rewarded = IsVideoRewarded;
    videoStarted_ = false;
    IsVideoRewarded = false;
    LogSystem::Log(fmt::format("ad network: rewarded video closed, rewarded={}", rewarded));
    if (!AdManager::instance) {
        LogSystem::LogError("ad network: rewarded video closed without an AdManager");
        return;
    }
    // A standard exception from the reward handling is logged and ends here instead of travelling
    // on into the code that sent the notification.
    try {
        AdManager::instance->VideoWatchedSuccessfully(rewarded);
    } catch (const std::exception& e) {
        LogSystem::LogError(std::string("ad network: reward handling failed: ") + e.what());
    }
}

// --- banner notifications ---

void AdController::onBannerLoaded() {
    // Set before AdManager is called: a ShowNetworkBannerAd made from there would otherwise find
    // no banner loaded and turn to requesting one.
    IsNetworkBannerAdLoaded = true;
    if (AdManager::instance) {
        AdManager::instance->CheckNShowBannerAd();
    }
    LogSystem::Log("ad network: banner loaded");
}

void AdController::onBannerLoadFailed(const std::string& error) {
    IsNetworkBannerAdLoaded = false;
    // Lifts the block set by RequestNetworkBannerAd; without this, one failed load would stop
    // later banner requests.
    IsReadyToRequestNetworkBannerAd = true;
    LogSystem::Log("ad network: banner load failed: " + said(error));
}

void AdController::onBannerClicked() { LogSystem::Log("ad network: banner clicked"); }

void AdController::onBannerScreenPresented() { LogSystem::Log("ad network: banner screen presented"); }

void AdController::onBannerScreenDismissed() { LogSystem::Log("ad network: banner screen dismissed"); }

void AdController::onBannerLeftApplication() { LogSystem::Log("ad network: banner left the application"); }

// The ad calls can be reached by name; the notifications are not registered, since the network
// delivers them through the listener.
void AdController::registerType() {
    engine::Registry::instance()
        .define<AdController>("AdController")
        .field("NetworkAppKey", &AdController::NetworkAppKey)
        .field("RequestInterstitialLoopCheckCount", &AdController::RequestInterstitialLoopCheckCount)
        .op("RequestNetworkInterstitial", &AdController::RequestNetworkInterstitial)
        .op("ShowNetworkInterstitial", &AdController::ShowNetworkInterstitial)
        .op("ShowNetworkRewardedVideo", &AdController::ShowNetworkRewardedVideo)
        .op("RequestNetworkBannerAd", &AdController::RequestNetworkBannerAd)
        .op("ShowNetworkBannerAd", &AdController::ShowNetworkBannerAd)
        .op("HideNetworkBannerAd", &AdController::HideNetworkBannerAd)
        .op("DestroyNetworkBannerAd", &AdController::DestroyNetworkBannerAd)
        .op("NetworkValidateCheck", &AdController::NetworkValidateCheck)
        .staticField("Instance", &Instance);
}

}  // namespace game
