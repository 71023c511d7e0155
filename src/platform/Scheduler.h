#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace wildhop {

class SceneObject;

/// Timed routines and delayed calls. Both belong to a scene object and end with it;
/// routines also end when their object is deactivated. They resume after the frame's
/// updates, in the order they fell due, and stand still while the clock does.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs `routine` at once up to its first wait. An inactive owner never starts it.
    RoutineId start(SceneObject& owner, Routine routine);
    void stop(RoutineId id);
    bool isRunning(RoutineId id) const;
    /// Calls `fn` after `delay` seconds of game time, unless `owner` is destroyed first.
    void callLater(SceneObject& owner, float delay, std::function<void()> fn);
    /// Ends the routines of `owner` (deactivation); its delayed calls stay.
    void endRoutinesOf(const SceneObject& owner);
    /// Ends every routine and delayed call of `owner` (destruction).
    void endAllOf(const SceneObject& owner);
    /// Resumes everything whose wait has passed by the current frame's game time.
    void runDue();
    size_t liveCount() const { return entries_.size() - free_.size(); }

    // Called by the awaitables from inside a routine.
    void suspendFor(uint32_t entry, float seconds);
    void suspendForFrame(uint32_t entry);

private:
    enum class Kind : uint8_t { Routine, Call };
    struct Entry {
        Kind kind = Kind::Routine;
        bool live = false;
        bool running = false;
        bool cancelled = false;
        uint32_t generation = 1;
        HandleId owner;
        Routine::Handle coroutine;
        std::function<void()> call;
        uint64_t waitFrame = 0;  // frame in which the current wait began
    };
    struct Due {
        double time;
        uint64_t order;
        uint32_t entry;
        uint32_t generation;
        bool operator>(const Due& o) const {
            return time != o.time ? time > o.time : order > o.order;
        }
    };

    uint32_t allocate(Kind kind, const SceneObject& owner);
    void retire(uint32_t index);
    void push(uint32_t index, double due);
    void endOf(const SceneObject& owner, bool callsToo);
    void resume(uint32_t index);

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<Due> heap_;
    std::vector<Due> deferred_;
    uint64_t order_ = 0;
};

}  // namespace wildhop
