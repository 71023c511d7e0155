/*
 * Runs coroutines and delayed calls against game time. Each one sits in a reusable slot of
 * entries_, while a min-heap of due times says when to wake it. A routine runs inside start() up
 * to its first wait, whose awaitable puts the slot back on the heap; runDue() later pops it and
 * resumes it. Ending a slot leaves its heap items in place: the slot's generation moves on, and
 * runDue() drops items whose generation no longer matches. Code run from here may call back in and
 * grow entries_, so references into it must not be kept across such calls.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace wildhop {

namespace {
// Game time is summed from float frame times; this keeps a wait of exactly n frames from
// slipping a frame on rounding.
constexpr double kDueSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : entries_) {
        if (e.live && e.coroutine) {
            e.coroutine.destroy();
        }
    }
}

// The generation is left alone on reuse, since retire() has already moved it past the ids and heap
// items of the previous user.
uint32_t Scheduler::allocate(Kind kind, const SceneObject& owner) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.kind = kind;
    e.live = true;
    e.running = false;
    e.cancelled = false;
    e.owner = owner.handle();
    e.waitFrame = time_.frameCount();
    return index;
}

void Scheduler::retire(uint32_t index) {
    Entry& e = entries_[index];
    if (!e.live) {
        return;
    }
    e.live = false;
    e.generation = e.generation == UINT32_MAX ? 1 : e.generation + 1;
    // The coroutine and call are moved to locals and the slot is freed first, because their
    // destructors may re-enter the scheduler and reuse this slot or move the vector.
    auto coroutine = std::exchange(e.coroutine, {});
    auto call = std::move(e.call);
    e.call = nullptr;
    if (e.kind == Kind::Routine) {
        if (auto* owner = static_cast<SceneObject*>(HandleTable::resolve(e.owner))) {
            --owner->routineCount_;
        }
    }
    free_.push_back(index);
    if (coroutine) {
        coroutine.destroy();  // may run destructors of the routine's locals
    }
}

void Scheduler::push(uint32_t index, double due) {
    heap_.push_back({due, order_++, index, entries_[index].generation});
    // std::greater turns the heap into a min-heap: earliest time first, and for equal times the
    // lower order, so ties run in the order they were pushed.
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>{});
}

RoutineId Scheduler::start(SceneObject& owner, Routine routine) {
    // The frame is owned here from now on, so each way out must destroy it or store it in a slot.
    Routine::Handle h = routine.release();
    if (!h) {
        return {};
    }
    if (!owner.activeInHierarchy() || owner.isDestroying()) {
        h.destroy();
        return {};
    }
    uint32_t index = allocate(Kind::Routine, owner);
    ++owner.routineCount_;
    entries_[index].coroutine = h;
    h.promise().scheduler = this;
    h.promise().entry = index;
    // Taken before resume(): a routine that finishes without waiting is retired there, and this id
    // then correctly reads as not running.
    RoutineId id{index, entries_[index].generation};
    resume(index);
    return id;
}

void Scheduler::resume(uint32_t index) {
    entries_[index].running = true;
    Routine::Handle h = entries_[index].coroutine;
    h.resume();
    // The vector may have grown while the routine ran; index again.
    Entry& e = entries_[index];
    e.running = false;
    if (h.done() || e.cancelled) {
        retire(index);
    }
}

void Scheduler::stop(RoutineId id) {
    if (!isRunning(id)) {
        return;
    }
    Entry& e = entries_[id.entry];
    if (e.running) {
        // A coroutine cannot be destroyed while it executes, so resume() retires it once it next
        // suspends or finishes.
        e.cancelled = true;
    } else {
        retire(id.entry);
    }
}

bool Scheduler::isRunning(RoutineId id) const {
    return id.entry < entries_.size() && entries_[id.entry].live &&
           entries_[id.entry].generation == id.generation && !entries_[id.entry].cancelled;
}

void Scheduler::callLater(SceneObject& owner, float delay, std::function<void()> fn) {
    uint32_t index = allocate(Kind::Call, owner);
    entries_[index].call = std::move(fn);
    push(index, time_.now() + static_cast<double>(delay));
}

void Scheduler::suspendFor(uint32_t entry, float seconds) {
    entries_[entry].waitFrame = time_.frameCount();
    push(entry, time_.now() + static_cast<double>(seconds));
}

void Scheduler::suspendForFrame(uint32_t entry) {
    entries_[entry].waitFrame = time_.frameCount();
    push(entry, time_.now());
}

void Scheduler::endOf(const SceneObject& owner, bool callsToo) {
    // routineCount_ spares the scan for owners without routines. Delayed calls are not counted, so
    // the shortcut holds only when they are to stay.
    if (owner.routineCount_ == 0 && !callsToo) {
        return;
    }
    HandleId id = owner.handle();
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live || e.owner != id || (e.kind == Kind::Call && !callsToo)) {
            continue;
        }
        if (e.running) {
            e.cancelled = true;  // finishes its current stretch, never resumed
        } else {
            retire(i);
        }
    }
}

void Scheduler::endRoutinesOf(const SceneObject& owner) {
    endOf(owner, false);
}
void Scheduler::endAllOf(const SceneObject& owner) {
    endOf(owner, true);
}

void Scheduler::runDue() {
    const double now = time_.now() + kDueSlack;
    const uint64_t frame = time_.frameCount();
    deferred_.clear();
    while (!heap_.empty() && heap_.front().time <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>{});
        Due due = heap_.back();
        heap_.pop_back();
        Entry& e = entries_[due.entry];
        if (!e.live || e.generation != due.generation || e.cancelled) {
            continue;
        }
        // A wait begun in frame 10 is put off in frame 10 and runs in frame 11, where 10 >= 11 is
        // false.
        if (e.waitFrame >= frame) {
            deferred_.push_back(due);  // began waiting this frame: next frame at the earliest
            continue;
        }
        if (e.kind == Kind::Call) {
            // Moved out and retired before the call, as fn may schedule more work that takes this
            // slot.
            auto fn = std::move(e.call);
            retire(due.entry);
            if (fn) {
                fn();
            }
        } else {
            resume(due.entry);
        }
    }
    // Put back only after the loop, which would otherwise pop the same items forever. They keep
    // their time and order, and so their place in the queue.
    for (const Due& d : deferred_) {
        heap_.push_back(d);
        std::push_heap(heap_.begin(), heap_.end(), std::greater<>{});
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->suspendFor(h.promise().entry, seconds);
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->suspendForFrame(h.promise().entry);
}

}  // namespace wildhop
