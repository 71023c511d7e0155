/*
 * Hands routines and delayed calls to the engine's scheduler under the owning object.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace wildhop {

// An override that calls this marks itself as having no frame work.
void Behaviour::onFrame() {
    usesFrame_ = false;
}
void Behaviour::onStep() {
    usesStep_ = false;
}

RoutineId Behaviour::startRoutine(Routine routine) {
    return engine().scheduler().start(object(), std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
    engine().scheduler().stop(id);
}

void Behaviour::scheduleCall(float delay, std::function<void()> fn) {
    engine().scheduler().callLater(object(), delay, std::move(fn));
}

}  // namespace wildhop
