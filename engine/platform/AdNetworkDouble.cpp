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
    reportClosed(queue_, onClosed_, rewarded);
    return true;
}

}  // namespace engine::platform
