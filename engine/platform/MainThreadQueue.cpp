/*
 * Collects calls under a mutex and runs them outside it, so a running call may post another
 * without deadlock.
 */
#include "engine/platform/MainThreadQueue.h"

namespace engine::platform {

void MainThreadQueue::post(Call call) {
    // Calling an empty std::function in drain() would throw.
    if (!call) {
        return;
    }
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

size_t MainThreadQueue::drain() {
    std::vector<Call> batch;
    {
        const std::lock_guard lock(mutex_);
        batch.swap(calls_);
    }
    for (auto& call : batch) {
        call();
    }
    return batch.size();
}

size_t MainThreadQueue::pending() const {
    const std::lock_guard lock(mutex_);
    return calls_.size();
}

}  // namespace engine::platform
