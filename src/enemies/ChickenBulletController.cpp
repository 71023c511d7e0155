#include "enemies/ChickenBulletController.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kLifetime = 5;  // seconds
constexpr float kStep = 0.1f;   // units per frame (not per second)

}  // namespace

void ChickenBulletController::onStart() {
    engine().destroy(object(), kLifetime);
}

void ChickenBulletController::onFrame() {
    transform().translateLocal(Vec3::left() * kStep);
}

}  // namespace wildhop
