/*
 * Shifts the object along its own x axis by a set amount each physics step.
 */
#include "mechanisms/RunnerLevel.h"

#include "platform/Engine.h"

namespace wildhop {

void RunnerLevel::describe(Fields& f) {
    f("speed", speed);
}

void RunnerLevel::onStep() {
    transform().translateLocal({speed, 0, 0});
}

}  // namespace wildhop
