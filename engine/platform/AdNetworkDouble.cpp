/*
 * Plays an advert network whose events happen only when a test calls for them. Show requests are
 * checked against the readiness flags and `showing_`, which change at once, while the listener
 * hears of them later through notify's queue. A test usually reports a load, lets the game show
 * the advert, then closes it, which frees the screen for the next one.
 */
#include "engine/platform/AdNetworkDouble.h"

namespace engine::platform {

bool AdNetworkDouble::initialise(const std::string& appKey) {
    // Stored even when empty, since initialised() is worked out from this string.
    initialisedWith = appKey;
    return !appKey.empty();
}

void AdNetworkDouble::showInterstitial() {
    if (!interstitialReady_ || showing_ != AdShowing::None) {
        notify([](AdNetworkListener& l) { l.onInterstitialShowFailed("not ready"); });
        return;
    }
    ++interstitialShows;
    // A load is used up by its show; the next one needs interstitialLoaded() again.
    interstitialReady_ = false;
    showing_ = AdShowing::Interstitial;
    notify([](AdNetworkListener& l) { l.onInterstitialOpened(); });
}

void AdNetworkDouble::showRewardedVideo() {
    // Counted before the readiness check, so refused requests are included.
    ++videoRequests;
    if (!isRewardedVideoReady()) {
        notify([](AdNetworkListener& l) { l.onVideoShowFailed("not available"); });
        return;
    }
    // `ready` is left alone, so another video can be shown as soon as this one closes.
    showing_ = AdShowing::Video;
    notify([](AdNetworkListener& l) { l.onVideoOpened(); });
}

void AdNetworkDouble::interstitialLoaded() {
    interstitialReady_ = true;
    notify([](AdNetworkListener& l) { l.onInterstitialReady(); });
}

void AdNetworkDouble::interstitialLoadFailed(const std::string& error) {
    interstitialReady_ = false;
    // The error is captured by value because the handler runs later, when the caller's string may
    // be gone.
    notify([error](AdNetworkListener& l) { l.onInterstitialLoadFailed(error); });
}

bool AdNetworkDouble::closeInterstitial() {
    if (showing_ != AdShowing::Interstitial) {
        return false;
    }
    showing_ = AdShowing::None;
    notify([](AdNetworkListener& l) { l.onInterstitialClosed(); });
    return true;
}

bool AdNetworkDouble::closeVideo(bool rewarded) {
    if (showing_ != AdShowing::Video) {
        return false;
    }
    showing_ = AdShowing::None;
    // The reward is posted ahead of the close.
    if (rewarded) {
        notify([](AdNetworkListener& l) { l.onVideoRewarded(); });
    }
    notify([](AdNetworkListener& l) { l.onVideoClosed(); });
    return true;
}

// Leaves `showing_` untouched, so a reward can arrive with no video on screen.
void AdNetworkDouble::strayReward() {
    notify([](AdNetworkListener& l) { l.onVideoRewarded(); });
}

void AdNetworkDouble::strayClose() {
    notify([](AdNetworkListener& l) { l.onVideoClosed(); });
}

void AdNetworkDouble::videoShowFailed() {
    showing_ = AdShowing::None;
    notify([](AdNetworkListener& l) { l.onVideoShowFailed("show failed"); });
}

void AdNetworkDouble::bannerLoaded() {
    notify([](AdNetworkListener& l) { l.onBannerLoaded(); });
}

void AdNetworkDouble::bannerLoadFailed(const std::string& error) {
    notify([error](AdNetworkListener& l) { l.onBannerLoadFailed(error); });
}

}  // namespace engine::platform
