/*
 * Turns the object a little each frame, either at a constant spin or by the angle that the shared
 * rocking code returns. The spin returns early and leaves the rocking timer untouched.
 */
#include "mechanisms/RotateControl.h"

#include "mechanisms/Rocking.h"
#include "platform/Engine.h"
#include "platform/Fields.h"

namespace wildhop {

namespace {

constexpr float kSpinSpeed = 1000;  // degrees per second

}  // namespace

void RotateControl::describe(Fields& f) {
    f("isNormal", isNormal);
}

void RotateControl::onStart() {
    timeDirection = Rocking::kFirstSwing;
    direction = 1;
}

void RotateControl::onFrame() {
    const float dt = engine().time().deltaTime();
    if (isNormal) {
        transform().rotateLocal(Quat::angleAxis(kSpinSpeed * dt, Vec3::forward()));
        return;
    }
    // The first swing covers about 30 * 0.3 = 9 degrees, and later ones about 18, from side to
    // side.
    transform().rotateLocal(
        Quat::angleAxis(Rocking::step(timeDirection, direction, dt), Vec3::forward()));
}

}  // namespace wildhop
