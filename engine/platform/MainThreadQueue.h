#pragma once
// Notifications of the platform services, handed to the main thread. A service (or a worker thread of one)
// posts a call; the platform system runs every call posted so far at the start of the next frame, so game code
// never sees a notification in the middle of its own frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine::platform {

class MainThreadQueue {
public:
    using Call = std::function<void()>;

    /// Any thread.
    void post(Call call);
    /// Main thread: runs the calls posted before this drain started, in order; calls they post wait for the next.
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace engine::platform
