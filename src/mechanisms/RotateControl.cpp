#include "mechanisms/RotateControl.h"

#include "platform/Engine.h"
#include "platform/Fields.h"

namespace wildhop {

namespace {

constexpr float kSpinSpeed = 1000;   // degrees per second
constexpr float kRockSpeed = 30;     // degrees per second
constexpr float kFirstSwing = 0.3f;  // seconds from the resting angle out to one side
constexpr float kFullSwing = 0.6f;   // seconds from one side to the other

}  // namespace

void RotateControl::describe(Fields& f) {
    f("isNormal", isNormal);
}

void RotateControl::onStart() {
    timeDirection = kFirstSwing;
    direction = 1;
}

void RotateControl::onFrame() {
    const float dt = engine().time().deltaTime();
    if (isNormal) {
        transform().rotateLocal(Quat::angleAxis(kSpinSpeed * dt, Vec3::forward()));
        return;
    }
    if (timeDirection >= 0) {
        timeDirection -= dt;
    } else {
        direction = -direction;
        timeDirection = kFullSwing;
    }
    transform().rotateLocal(
        Quat::angleAxis(kRockSpeed * static_cast<float>(direction) * dt, Vec3::forward()));
}

}  // namespace wildhop
