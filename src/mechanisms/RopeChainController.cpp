/*
 * Leaves the travel to the shared waypoint code: the start sets up the leg, and each physics step
 * advances that same leg using the current time.
 */
#include "mechanisms/RopeChainController.h"

#include "platform/Engine.h"

namespace wildhop {

void RopeChainController::describe(Fields& f) {
    f("listPoint", listPoint);
    f("duration", duration);
}

void RopeChainController::onStart() {
    WaypointTravel::begin(leg, transform(), listPoint, engine().time().time());
}

void RopeChainController::onStep() {
    WaypointTravel::step(leg, transform(), listPoint, duration, engine().time().time());
}

}  // namespace wildhop
