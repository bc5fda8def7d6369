#pragma once
// The advert network as the game sees it: rewarded videos, one at a time. Whether a video reached its reward
// point is known only when it closes; the network reports that once, through the main-thread queue.

#include <functional>

#include "engine/platform/MainThreadQueue.h"

namespace engine::platform {

class AdNetwork {
public:
    /// Called once when the video closes: `rewarded` is true when it reached its reward point first.
    using VideoClosed = std::function<void(bool rewarded)>;

    virtual ~AdNetwork() = default;

    /// A video can be shown now: the network has one to show and none is on screen.
    virtual bool isRewardedVideoReady() const = 0;
    virtual bool isShowingVideo() const = 0;
    /// Shows a video; false (and `onClosed` dropped uncalled) when none is ready.
    virtual bool showRewardedVideo(VideoClosed onClosed) = 0;

protected:
    /// Hands the close of a video to the main thread; `onClosed` is left empty, so it can be called only once.
    static void reportClosed(MainThreadQueue& queue, VideoClosed& onClosed, bool rewarded) {
        queue.post([callback = std::move(onClosed), rewarded] {
            if (callback) {
                callback(rewarded);
            }
        });
        onClosed = nullptr;
    }
};

}  // namespace engine::platform
