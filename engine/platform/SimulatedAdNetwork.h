#pragma once
// The desktop's advert network: a simulated one. Whether it has a video to show is set (fill on or off); a
// video is a demo advert with a countdown. When the countdown runs out the reward point is reached and the
// advert can be closed; before that it can only be skipped, which forfeits the reward. The window's frontend
// runs the countdown and draws the advert with its buttons; a headless run has no countdown, so the console
// decides how each video ends (finish, skip, close).

#include "engine/platform/AdNetwork.h"

namespace engine::platform {

class MainThreadQueue;

class SimulatedAdNetwork : public AdNetwork {
public:
    static constexpr float kVideoSeconds = 5.0f;

    explicit SimulatedAdNetwork(MainThreadQueue& queue) : queue_(queue) {}

    void setVideoFill(bool fill) { videoFill_ = fill; }
    bool videoFill() const { return videoFill_; }

    bool isRewardedVideoReady() const override { return videoFill_ && !showing_; }
    bool isShowingVideo() const override { return showing_; }
    bool showRewardedVideo(VideoClosed onClosed) override;

    // --- the advert on screen ---
    /// Runs the countdown; at zero the reward point is reached. Nothing without a video on screen.
    void advance(float seconds);
    float secondsLeft() const { return secondsLeft_; }
    bool rewardReached() const { return rewardReached_; }

    /// Plays the video to its reward point and closes it (rewarded). False without a video on screen.
    bool finish();
    /// The skip button: closes the video, rewarded only when the reward point had already been reached.
    bool skip();
    /// The close button, or the network closing the advert: as skip, the reward only if it was reached.
    bool close();

private:
    bool closeVideo();

    MainThreadQueue& queue_;
    VideoClosed onClosed_;
    bool videoFill_ = true;
    bool showing_ = false;
    bool rewardReached_ = false;
    float secondsLeft_ = 0.0f;
};

}  // namespace engine::platform
