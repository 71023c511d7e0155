#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace wildhop {

class Scheduler;

/// A timed routine: a coroutine owned by a scene object that waits in game time.
///   Routine ChangeStateCo() { ...; co_await wait(0.4f); ... }
/// Started with Behaviour::startRoutine, it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t entry = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game code never throws
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();
        }
    }
    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Awaitable: resume on the first frame whose game time is at least now + seconds, and
/// never in the frame that is waiting (a wait shorter than a frame lasts one frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Awaitable: resume in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline WaitFrame nextFrame() {
    return {};
}

/// Identifies a started routine so it can be stopped; empty once it ended.
struct RoutineId {
    uint32_t entry = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

}  // namespace wildhop
