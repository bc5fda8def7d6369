#include "engine/platform/SimulatedAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine::platform {

bool SimulatedAdNetwork::showRewardedVideo(VideoClosed onClosed) {
    if (!isRewardedVideoReady()) {
        return false;
    }
    onClosed_ = std::move(onClosed);
    showing_ = true;
    rewardReached_ = false;
    secondsLeft_ = kVideoSeconds;
    Log::info("ad network: rewarded video shown");
    return true;
}

void SimulatedAdNetwork::advance(float seconds) {
    if (!showing_ || rewardReached_ || seconds <= 0.0f) {
        return;
    }
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0.0f) {
        secondsLeft_ = 0.0f;
        rewardReached_ = true;
        Log::info("ad network: rewarded video reached its reward point");
    }
}

bool SimulatedAdNetwork::finish() {
    if (!showing_) {
        return false;
    }
    advance(secondsLeft_ + 1.0f);
    return closeVideo();
}

bool SimulatedAdNetwork::skip() { return closeVideo(); }

bool SimulatedAdNetwork::close() { return closeVideo(); }

bool SimulatedAdNetwork::closeVideo() {
    if (!showing_) {
        return false;
    }
    showing_ = false;
    const bool rewarded = rewardReached_;
    Log::info(rewarded ? "ad network: rewarded video closed, rewarded" : "ad network: rewarded video closed early");
    reportClosed(queue_, onClosed_, rewarded);
    return true;
}

}  // namespace engine::platform
