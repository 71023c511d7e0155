/*
 * Creates the line on the first physics step rather than at start, then on each step passes it,
 * the anchor and this object's transform to the shared rope code.
 */
#include "mechanisms/LineRendererControl.h"

#include "mechanisms/DrawnLine.h"
#include "platform/Engine.h"

namespace wildhop {

void LineRendererControl::describe(Fields& f) {
    f("mat", mat);
    f("posLine", posLine);
}

void LineRendererControl::createLine() {
    lineRenderer = &DrawnLine::create(object(), mat);
}

void LineRendererControl::onStep() {
    if (!lineRenderer) {
        createLine();
    }
    DrawnLine::follow(lineRenderer, posLine, transform());
}

}  // namespace wildhop
