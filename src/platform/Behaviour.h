#pragma once

#include <cstdint>
#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace wildhop {

class Collider;
struct Contact;

/// Base of the game's behaviours. The engine calls the hooks below; a behaviour overrides
/// the ones it needs. Calls come only while its object is active in the scene.
class Behaviour : public Component {
public:
    static constexpr const char* kTypeName = "Behaviour";
    Behaviour() { isBehaviour_ = true; }

    /// Once, when the object first becomes active in the scene (inside the creating call).
    virtual void onCreate() {}
    /// Once, before the first physics step or frame update after it became active.
    virtual void onStart() {}
    /// Every frame, in creation order.
    virtual void onFrame();
    /// Every physics step, in creation order.
    virtual void onStep();
    /// A solid contact of one of this object's colliders began or ended.
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    /// A trigger overlap between one of this object's colliders and `other` began or ended.
    virtual void onOverlapBegin(Collider& other) { (void)other; }
    virtual void onOverlapEnd(Collider& other) { (void)other; }

    /// Starts a timed routine owned by this behaviour's object; it runs at once up to its
    /// first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    /// Calls `fn` on this behaviour after `delay` seconds of game time. It survives
    /// deactivation and ends with the object (or this behaviour).
    template <class T>
    void invoke(void (T::*fn)(), float delay) {
        Ref<Behaviour> self(this);
        callLater(delay, [self, fn] {
            if (auto* b = self.get()) {
                (static_cast<T*>(b)->*fn)();
            }
        });
    }

    bool hasStarted() const { return started_; }

private:
    friend class Engine;
    friend class CallList;
    template <class F>
    void callLater(float delay, F&& fn);
    void scheduleCall(float delay, std::function<void()> fn);

    uint64_t sequence_ = 0;
    bool created_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool inFrameList_ = false;
    bool inStepList_ = false;
    bool usesFrame_ = true;  // cleared when the base onFrame runs: nothing to call
    bool usesStep_ = true;
};

template <class F>
void Behaviour::callLater(float delay, F&& fn) {
    scheduleCall(delay, std::function<void()>(std::forward<F>(fn)));
}

}  // namespace wildhop
