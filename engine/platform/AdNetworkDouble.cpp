#include "engine/platform/AdNetworkDouble.h"

#include "engine/platform/MainThreadQueue.h"

namespace engine::platform {

bool AdNetworkDouble::showRewardedVideo(VideoClosed onClosed) {
    ++videoRequests;
    if (!isRewardedVideoReady()) {
        return false;
    }
    onClosed_ = std::move(onClosed);
    showing_ = true;
    return true;
}

bool AdNetworkDouble::closeVideo(bool rewarded) {
    if (!showing_) {
        return false;
    }
    showing_ = false;
    queue_.post([callback = std::move(onClosed_), rewarded] {
        if (callback) {
            callback(rewarded);
        }
    });
    onClosed_ = nullptr;
    return true;
}

}  // namespace engine::platform
