#include "mechanisms/Translate.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kUpSpeed = 0.66f;    // units per second, set at the lower bound
constexpr float kDownSpeed = 0.46f;  // units per second, set at the upper bound

}  // namespace

void Translate::describe(Fields& f) {
    f("minY", minY);
    f("maxY", maxY);
}

void Translate::onFrame() {
    Vec3 p = transform().position();
    p.y = math::clamp(p.y, minY, maxY);
    transform().setPosition(p);
    if (transform().position().y <= minY) {
        speed = kUpSpeed;
        direction = -direction;
    }
    if (transform().position().y >= maxY) {
        speed = kDownSpeed;
        direction = -direction;
    }
    transform().translateLocal(
        {0, static_cast<float>(direction) * speed * engine().time().deltaTime(), 0});
}

}  // namespace wildhop
