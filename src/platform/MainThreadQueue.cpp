/*
 * Collects callables under a mutex and runs them in posting order on the draining thread.
 */
#include "platform/MainThreadQueue.h"

namespace wildhop {

void MainThreadQueue::post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        // Swapping the batch out lets calls run unlocked, so one may post again without
        // deadlocking.
        now.swap(calls_);
    }
    for (auto& call : now) {
        if (call) {
            call();
        }
    }
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
}

}  // namespace wildhop
