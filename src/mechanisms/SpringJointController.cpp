/*
 * Draws a line from an anchor to the object and, unless it is set to stay still, moves the object
 * along waypoints through the shared travel code.
 */
#include "mechanisms/SpringJointController.h"

#include "mechanisms/DrawnLine.h"
#include "platform/Engine.h"

namespace wildhop {

void SpringJointController::describe(Fields& f) {
    f("mat", mat);
    f("posLine", posLine);
    f("listPoint", listPoint);
    f("duration", duration);
    f("isNormal", isNormal);
}

void SpringJointController::onStart() {
    // The leg is begun only here, so the choice to stay still must be made before start.
    if (!isNormal) {
        WaypointTravel::begin(leg, transform(), listPoint, engine().time().time());
    }
}

void SpringJointController::createLine() {
    lineRenderer = &DrawnLine::create(object(), mat);
}

void SpringJointController::onStep() {
    if (!lineRenderer) {
        createLine();
    }
    // The line is placed before the travel, so it uses the position the object has at the
    // beginning of this step.
    DrawnLine::follow(lineRenderer, posLine, transform());
    if (isNormal) {
        return;
    }
    WaypointTravel::step(leg, transform(), listPoint, duration, engine().time().time());
}

}  // namespace wildhop
