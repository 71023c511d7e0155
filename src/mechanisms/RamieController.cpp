/*
 * Bounces the object between two heights, and makes the shiver with that same bounce by
 * temporarily raising the lower bound and slowing down. A delayed call then restores both values.
 */
#include "mechanisms/RamieController.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kSpeed = 0.5f;        // units per second
constexpr float kShiverSpeed = 0.3f;  // units per second at the top
constexpr float kShiverRange = 0.1f;  // below the top
constexpr float kShiverTime = 1.5f;   // seconds

}  // namespace

void RamieController::describe(Fields& f) {
    f("minY", minY);
    f("maxY", maxY);
}

void RamieController::onStart() {
    // The field itself is overwritten at the top, so the lower height must be saved before the
    // first frame.
    tmp = minY;
}

void RamieController::onFrame() {
    Vec3 p = transform().position();
    p.y = math::clamp(p.y, minY, maxY);
    transform().setPosition(p);
    transform().translateLocal(
        {0, speed * engine().time().deltaTime() * static_cast<float>(directionY), 0});
    // The height is read again after the move, so a bound turns the direction in the same frame;
    // any overshoot is clamped on the next.
    const float y = transform().position().y;
    if (y <= minY) {
        directionY = -directionY;
    }
    if (y >= maxY) {
        speed = kShiverSpeed;
        directionY = -directionY;
        minY = maxY - kShiverRange;
        invoke(&RamieController::DelayTop, kShiverTime);
    }
}

void RamieController::DelayTop() {
    speed = kSpeed;
    minY = tmp;
}

}  // namespace wildhop
