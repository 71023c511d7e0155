/*
 * Moves the object up and down by running the same sequence each frame: clamp the height, count
 * down the delay, choose the direction, then move. Without a pickup on the same object nothing
 * ever freezes the motion.
 */
#include "mechanisms/BulletTranslate.h"

#include "items/BulletItemControl.h"
#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kSpeed = 0.6f;  // units per second

}  // namespace

void BulletTranslate::describe(Fields& f) {
    f("timeDelay", timeDelay);
    f("minY", minY);
    f("maxY", maxY);
}

void BulletTranslate::onStart() {
    speed = kSpeed;
    direction = -1;
    isMove = false;
    item = object().get<BulletItemControl>();
}

void BulletTranslate::onFrame() {
    const BulletItemControl* pickup = item.get();
    if (pickup && pickup->IsCollected()) {
        return;
    }
    const float dt = engine().time().deltaTime();
    Vec3 p = transform().position();
    // A move can overshoot a bound, so the height is put back exactly on it before the bound test
    // below.
    p.y = math::clamp(p.y, minY, maxY);
    transform().setPosition(p);
    // The countdown must fall below zero first, so even a delay of 0 lets one frame pass before
    // moving.
    if (timeDelay >= 0) {
        timeDelay -= dt;
    } else {
        isMove = true;
    }
    if (p.y <= minY || p.y >= maxY) {
        direction = -direction;
    }
    if (isMove) {
        transform().translateLocal({0, static_cast<float>(direction) * speed * dt, 0});
    }
}

}  // namespace wildhop
