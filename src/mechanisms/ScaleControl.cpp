/*
 * Changes the x scale by a fixed step per frame, not scaled by frame time.
 */
#include "mechanisms/ScaleControl.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kGrowStep = 0.006f;  // per frame

}  // namespace

void ScaleControl::describe(Fields& f) {
    f("scaleMin", scaleMin);
    f("scaleMax", scaleMax);
}

void ScaleControl::onFrame() {
    Vec3 scale = transform().localScale();
    // The bound is tested before the step is added, so the scale can pass it by up to one step.
    if (scale.x <= scaleMin) {
        increment = kGrowStep;
    }
    if (scale.x >= scaleMax) {
        increment = INCREMENT;
    }
    scale.x += increment;
    transform().setLocalScale(scale);
}

}  // namespace wildhop
