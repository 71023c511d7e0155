#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace wildhop {

/// Calls that other threads (an HTTP download, an ad network's own threads) hand to the
/// game. Posting is safe from any thread; the engine runs what was posted on the main thread
/// between frames, in the order it arrived.
class MainThreadQueue {
public:
    /// Safe from any thread.
    void post(std::function<void()> call);
    /// Runs every call posted before this one began; calls posted meanwhile wait for the
    /// next drain. Main thread only.
    void drain();
    /// Calls waiting (for tests).
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> calls_;
};

}  // namespace wildhop
