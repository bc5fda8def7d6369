#pragma once
// A stand-in advert network for tests: it counts what it was asked, shows a video only while `ready`, and
// closes the one on screen when the test says how it ended, through the same main-thread queue as the real one.

#include "engine/platform/AdNetwork.h"

namespace engine::platform {

class MainThreadQueue;

class AdNetworkDouble : public AdNetwork {
public:
    explicit AdNetworkDouble(MainThreadQueue& queue) : queue_(queue) {}

    bool ready = true;
    int videoRequests = 0;  // every showRewardedVideo call, shown or not

    bool isRewardedVideoReady() const override { return ready && !showing_; }
    bool isShowingVideo() const override { return showing_; }
    bool showRewardedVideo(VideoClosed onClosed) override;

    /// Closes the video on screen; false when there is none.
    bool closeVideo(bool rewarded);

private:
    MainThreadQueue& queue_;
    VideoClosed onClosed_;
    bool showing_ = false;
};

}  // namespace engine::platform
