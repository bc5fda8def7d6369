/*
 * Plays the part of an advert network on a clock that moves only through `advance`, which first
 * runs the pending loads and then the advert on screen. A load waits out its latency in a slot,
 * its outcome is decided when the wait ends, and listeners hear of it through `notify`. Videos
 * differ from the other kinds: one slot feeds a counted pool, which is refilled after
 * initialising, a filled load, a show, a close or a change of fill. At most one full-screen advert
 * shows at a time, and `showing_` decides what the buttons and taps act on.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::platform {

void SimulatedAdNetwork::setFill(AdKind kind, AdFill fill) {
    fill.chance = std::clamp(fill.chance, 0.0f, 1.0f);
    // A load already under way is not cancelled: it is judged by the new fill when its wait ends.
    fill_[index(kind)] = fill;
    if (kind != AdKind::Video) {
        return;
    }
    if (fill.chance <= 0.0f && videosReady_ > 0) {
        videosReady_ = 0;  // the pool empties: the network has nothing left to show
        notify([](AdNetworkListener& l) { l.onVideoAvailabilityChanged(false); });
    }
    refillVideos();  // a pool that had nothing to offer tries again with the new fill
}

bool SimulatedAdNetwork::initialise(const std::string& appKey) {
    initialised_ = !appKey.empty();
    if (!initialised_) {
        Log::error("ad network: initialisation failed, no application key");
        return false;
    }
    Log::info("ad network: initialised");
    refillVideos();
    return true;
}

void SimulatedAdNetwork::validateIntegration() {
    Log::info(initialised_ ? "ad network: integration valid" : "ad network: integration check before initialisation");
}

void SimulatedAdNetwork::onApplicationPause(bool paused) {
    paused_ = paused;
    Log::info(paused ? "ad network: application paused" : "ad network: application resumed");
}

// The requested failure moves from the network into the slot, so it strikes exactly one load, the
// first to start after the request, and leaves loads already waiting untouched.
void SimulatedAdNetwork::startLoad(Slot& slot) {
    slot.loading = true;
    slot.wait = loadLatency_;
    slot.failing = failNextLoad_;
    failNextLoad_ = false;
}

void SimulatedAdNetwork::refillVideos() {
    // Video loads run one at a time, so calling this when a load is pending or the pool is full
    // does nothing. With a fill of 0 no load starts, which is why `setFill` calls here again.
    if (initialised_ && !video_.loading && videosReady_ < kVideoPool && fill_[index(AdKind::Video)].chance > 0.0f) {
        startLoad(video_);
    }
}

void SimulatedAdNetwork::loadInterstitial() {
    if (interstitial_.loading || interstitial_.ready) {
        return;
    }
    startLoad(interstitial_);
}

void SimulatedAdNetwork::loadBanner() {
    if (banner_.loading || banner_.ready) {
        return;
    }
    startLoad(banner_);
}

std::string SimulatedAdNetwork::loadOutcome(AdKind kind, Slot& slot) {
    // Checked when the wait ends, not when the load starts: an interstitial requested before
    // initialising can still fill if `initialise` succeeds within the latency.
    if (!initialised_) {
        return "not initialised";
    }
    if (slot.failing) {
        slot.failing = false;
        return "load failed";
    }
    if (tracking_ && online_ && !online_()) {
        return "no network";
    }
    const float chance = fill_[index(kind)].chance;
    // A fill of 0 or 1 is settled without drawing, so only fractional fills consume a number from
    // the generator. With 0.3, a draw of 0.25 fills and one of 0.3 does not.
    const bool filled = chance >= 1.0f || (chance > 0.0f && Random::value() < chance);
    return filled ? std::string() : std::string("no fill");
}

void SimulatedAdNetwork::finishLoad(AdKind kind, Slot& slot) {
    slot.loading = false;
    const std::string error = loadOutcome(kind, slot);
    slot.ready = error.empty();
    switch (kind) {
    case AdKind::Interstitial:
        if (slot.ready) {
            notify([](AdNetworkListener& l) { l.onInterstitialReady(); });
        } else {
            notify([error](AdNetworkListener& l) { l.onInterstitialLoadFailed(error); });
        }
        break;
    case AdKind::Video:
        finishVideoLoad();
        break;
    case AdKind::Banner:
        if (slot.ready) {
            notify([](AdNetworkListener& l) { l.onBannerLoaded(); });
        } else {
            notify([error](AdNetworkListener& l) { l.onBannerLoadFailed(error); });
        }
        break;
    }
}

// A filled video joins the pool and the next load starts; one that did not fill leaves the pool waiting for a
// change of fill or the next show. Availability is news only when the pool goes from empty to one.
void SimulatedAdNetwork::finishVideoLoad() {
    const bool filled = video_.ready;
    // The slot's flag only carries the outcome here from `finishLoad`; stock is counted in
    // `videosReady_`, so the flag is cleared before the next load.
    video_.ready = false;
    if (!filled) {
        return;
    }
    if (++videosReady_ == 1) {
        notify([](AdNetworkListener& l) { l.onVideoAvailabilityChanged(true); });
    }
    refillVideos();
}

void SimulatedAdNetwork::advanceLoads(float seconds) {
    const std::pair<AdKind, Slot*> slots[] = {
        {AdKind::Interstitial, &interstitial_}, {AdKind::Video, &video_}, {AdKind::Banner, &banner_}};
    for (auto [kind, slot] : slots) {
        if (!slot->loading) {
            continue;
        }
        // Time beyond the latency is not carried over. With a latency of 0.5 s, a step of 2 s
        // finishes one video load and starts the next with its full wait, so filling the pool of
        // two takes two steps.
        slot->wait -= seconds;
        if (slot->wait <= 0.0f) {
            finishLoad(kind, *slot);
        }
    }
}

void SimulatedAdNetwork::showInterstitial() {
    if (showing_ != AdShowing::None || !interstitial_.ready || failNextShow_) {
        // The requested failure covers a single show, so it is cleared once a show has been
        // refused.
        failNextShow_ = false;
        notify([](AdNetworkListener& l) { l.onInterstitialShowFailed("no interstitial ready"); });
        return;
    }
    interstitial_.ready = false;
    showing_ = AdShowing::Interstitial;
    shownFor_ = 0.0f;
    Log::info("ad network: interstitial shown");
    notify([](AdNetworkListener& l) { l.onInterstitialOpened(); });
    notify([](AdNetworkListener& l) { l.onInterstitialShowSucceeded(); });
}

void SimulatedAdNetwork::showRewardedVideo() {
    if (!isRewardedVideoReady() || failNextShow_) {
        failNextShow_ = false;
        notify([](AdNetworkListener& l) { l.onVideoShowFailed("no rewarded video available"); });
        return;
    }
    // The video leaves the pool before the refill below, which therefore sees room for another.
    // From a full pool one video is left and no availability change is sent; from a pool of one,
    // listeners are told that none is left.
    --videosReady_;
    showing_ = AdShowing::Video;
    shownFor_ = 0.0f;
    rewardReached_ = false;
    Log::info("ad network: rewarded video shown");
    if (videosReady_ == 0) {
        notify([](AdNetworkListener& l) { l.onVideoAvailabilityChanged(false); });
    }
    refillVideos();
    notify([](AdNetworkListener& l) { l.onVideoOpened(); });
    notify([](AdNetworkListener& l) { l.onVideoStarted(); });
}

void SimulatedAdNetwork::displayBanner() {
    // Asking to display a banner that has not loaded is not remembered; the call must come again
    // once it is ready.
    if (banner_.ready) {
        bannerShown_ = true;
    }
}

void SimulatedAdNetwork::hideBanner() { bannerShown_ = false; }

void SimulatedAdNetwork::destroyBanner() {
    // Resetting the slot also drops a load under way, so neither a loaded nor a failed event
    // follows for it.
    banner_ = Slot{};
    bannerShown_ = false;
}

float SimulatedAdNetwork::secondsLeft() const {
    return showing_ == AdShowing::Video ? std::max(0.0f, kVideoSeconds - shownFor_) : 0.0f;
}

bool SimulatedAdNetwork::closeButtonShown() const {
    return showing_ == AdShowing::Interstitial ? shownFor_ >= kCloseButtonSeconds : rewardReached_;
}

void SimulatedAdNetwork::advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    // Loads advance even behind a full-screen advert, so the pool can refill while a video plays.
    advanceLoads(seconds);
    if (showing_ == AdShowing::None) {
        return;
    }
    shownFor_ += seconds;
    // The flag keeps the reward to one per show while the video stays open past its end. At 4.9 s
    // a step of 0.2 s gives 5.1 s: the reward point is reached, and with auto-complete on the
    // video closes in the same call.
    if (showing_ == AdShowing::Video && !rewardReached_ && shownFor_ >= kVideoSeconds) {
        reachRewardPoint();
    }
    if (autoComplete_ && closeButtonShown()) {
        closeShowing();
    }
}

void SimulatedAdNetwork::reachRewardPoint() {
    rewardReached_ = true;
    // `finish` can arrive early, say at 2 s; raising the time to 5 s makes the countdown read
    // zero. A later time is kept.
    shownFor_ = std::max(shownFor_, kVideoSeconds);
    Log::info("ad network: rewarded video reached its reward point");
    notify([](AdNetworkListener& l) { l.onVideoEnded(); });
    notify([](AdNetworkListener& l) { l.onVideoRewarded(); });
}

void SimulatedAdNetwork::closeShowing() {
    const AdShowing closed = showing_;
    // Cleared before the refill and the closing event, since no video counts as ready while an
    // advert is on screen. The reward flag is left alone, as the log line below still reads it.
    showing_ = AdShowing::None;
    if (closed == AdShowing::Interstitial) {
        Log::info("ad network: interstitial closed");
        notify([](AdNetworkListener& l) { l.onInterstitialClosed(); });
        return;
    }
    Log::info(rewardReached_ ? "ad network: rewarded video closed, rewarded" : "ad network: rewarded video closed early");
    notify([](AdNetworkListener& l) { l.onVideoClosed(); });
    // Closing gives a pool whose last load did not fill another try.
    refillVideos();
}

bool SimulatedAdNetwork::finish() {
    if (showing_ != AdShowing::Video) {
        return false;
    }
    if (!rewardReached_) {
        reachRewardPoint();
    }
    closeShowing();
    return true;
}

bool SimulatedAdNetwork::skip() {
    if (showing_ != AdShowing::Video) {
        return false;
    }
    closeShowing();
    return true;
}

bool SimulatedAdNetwork::close() {
    if (showing_ == AdShowing::None) {
        return false;
    }
    closeShowing();
    return true;
}

bool SimulatedAdNetwork::click() {
    switch (showing_) {
    case AdShowing::Interstitial:
        notify([](AdNetworkListener& l) { l.onInterstitialClicked(); });
        return true;
    case AdShowing::Video:
        notify([](AdNetworkListener& l) { l.onVideoClicked(); });
        return true;
    case AdShowing::None:
        break;
    }
    // Reached only with no full-screen advert showing, so an advert takes the tap ahead of a
    // banner beneath it.
    if (!bannerVisible()) {
        return false;
    }
    notify([](AdNetworkListener& l) { l.onBannerClicked(); });
    return true;
}

}  // namespace engine::platform
