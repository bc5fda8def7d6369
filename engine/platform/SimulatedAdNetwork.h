#pragma once
// The desktop's advert network: a simulated one that behaves like a real network to the game.
//
// - Fill per kind: on, off, or a probability drawn from the engine's seeded generator at each load.
// - Loads take `loadLatency` seconds; while tracking is on and the machine is offline they fail ("no network").
// - One interstitial slot, loaded on request. Shown full screen, its close button appears after 1 s.
// - Rewarded videos load by themselves, one after another, into a pool of two: after start-up and after every
//   show, so a second offer right after a video still finds one.
//   A video lasts 5 s; the reward point is its end. Closing earlier is a skip and earns nothing.
// - A banner strip, loaded on request, displayed or hidden.
//
// Its clock is real (unscaled) frame time, advanced by the platform each frame, so headless runs stay
// reproducible. With auto-complete on (headless runs, unless a script says `ad auto off`) a full-screen advert
// ends by itself: an interstitial closes when its close button shows, a video closes at its reward point.
// Clicks send "clicked" and open nothing.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/AdNetwork.h"

namespace engine::platform {

enum class AdKind { Interstitial, Video, Banner };

/// How often loads of one kind fill: always, never, or with a probability.
struct AdFill {
    float chance = 1.0f;  // 1 on, 0 off
};

class SimulatedAdNetwork : public AdNetwork {
public:
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr float kCloseButtonSeconds = 1.0f;
    static constexpr int kVideoPool = 2;

    explicit SimulatedAdNetwork(MainThreadQueue& queue) : AdNetwork(queue) {}

    // --- settings (the console's `ad ...`) ---
    void setFill(AdKind kind, AdFill fill);
    AdFill fill(AdKind kind) const { return fill_[index(kind)]; }
    void setVideoFill(bool on) { setFill(AdKind::Video, AdFill{on ? 1.0f : 0.0f}); }
    void setLoadLatency(float seconds) { loadLatency_ = seconds < 0.0f ? 0.0f : seconds; }
    float loadLatency() const { return loadLatency_; }
    void setAutoComplete(bool on) { autoComplete_ = on; }
    bool autoComplete() const { return autoComplete_; }
    /// Whether the machine reaches the internet; without a probe it always does.
    void setOnlineProbe(std::function<bool()> probe) { online_ = std::move(probe); }
    /// The next load started (of any kind) or the next show fails.
    void failNextLoad() { failNextLoad_ = true; }
    void failNextShow() { failNextShow_ = true; }

    // --- the network ---
    bool initialise(const std::string& appKey) override;
    bool initialised() const override { return initialised_; }
    void setNetworkTracking(bool on) override { tracking_ = on; }
    void validateIntegration() override;
    void onApplicationPause(bool paused) override;
    bool applicationPaused() const { return paused_; }

    bool isInterstitialReady() const override { return interstitial_.ready; }
    void loadInterstitial() override;
    void showInterstitial() override;

    bool isRewardedVideoReady() const override { return videosReady_ > 0 && showing_ == AdShowing::None; }
    void showRewardedVideo() override;

    void loadBanner() override;
    void displayBanner() override;
    void hideBanner() override;
    void destroyBanner() override;
    bool bannerVisible() const { return banner_.ready && bannerShown_; }

    AdShowing showing() const override { return showing_; }

    // --- the advert on screen ---
    /// Runs the clock: pending loads, the advert's time, auto-complete.
    void advance(float seconds);
    float secondsShown() const { return shownFor_; }
    /// The video's countdown to its reward point.
    float secondsLeft() const;
    bool rewardReached() const { return rewardReached_; }
    bool closeButtonShown() const;

    /// Plays the video to its reward point and closes it. False without a video on screen.
    bool finish();
    /// The skip button: closes the video (earning nothing unless the reward point was already reached).
    bool skip();
    /// The close button: closes the advert on screen, whichever it is.
    bool close();
    /// A tap on the advert on screen, or on the banner when no advert is.
    bool click();

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
        bool failing = false;  // started after `ad fail-next load`
        float wait = 0.0f;
    };
    static size_t index(AdKind kind) { return static_cast<size_t>(kind); }

    void startLoad(Slot& slot);
    void advanceLoads(float seconds);
    /// The outcome of a load that has waited its latency: empty when it filled, else why not.
    std::string loadOutcome(AdKind kind, Slot& slot);
    void finishLoad(AdKind kind, Slot& slot);
    void finishVideoLoad();
    /// Starts the next video load when the pool has room and none is under way.
    void refillVideos();
    void reachRewardPoint();
    void closeShowing();

    AdFill fill_[3];
    float loadLatency_ = 0.5f;
    bool autoComplete_ = false;
    bool initialised_ = false;
    bool tracking_ = false;
    bool paused_ = false;
    bool failNextLoad_ = false;
    bool failNextShow_ = false;
    std::function<bool()> online_;

    Slot interstitial_;
    Slot video_;  // the load under way; `ready` unused
    int videosReady_ = 0;
    Slot banner_;
    bool bannerShown_ = false;

    AdShowing showing_ = AdShowing::None;
    float shownFor_ = 0.0f;
    bool rewardReached_ = false;
};

}  // namespace engine::platform
