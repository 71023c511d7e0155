#include "mechanisms/TranslateControl.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kSpeed = 2;  // units per second

}  // namespace

void TranslateControl::describe(Fields& f) {
    f("minX", minX);
    f("maxX", maxX);
}

void TranslateControl::onStart() {
    direction = -1;
}

void TranslateControl::onStep() {
    Vec3 p = transform().position();
    p.x = math::clamp(p.x, minX, maxX);
    transform().setPosition(p);
    if (p.x >= maxX || p.x <= minX) {
        direction = -direction;
    }
    // Along its own left axis: a direction of −1 moves right.
    transform().translateLocal(
        {-kSpeed * static_cast<float>(direction) * engine().time().deltaTime(), 0, 0});
}

}  // namespace wildhop
