/*
 * Overlap callbacks only raise or lower a flag, and the physics step acts on it by moving the
 * object down its own y axis. The drop is scaled by the step time, so a different step rate keeps
 * the same speed.
 */
#include "mechanisms/BrigdeController.h"

#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

namespace {

constexpr float kSinkSpeed = 2;  // units per second

}  // namespace

void BrigdeController::onStep() {
    if (isMove) {
        transform().translateLocal({0, -kSinkSpeed * engine().time().deltaTime(), 0});
    }
}

void BrigdeController::onOverlapBegin(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) {
        isMove = true;
    }
}

void BrigdeController::onOverlapEnd(Collider& other) {
    if (other.object().compareTag(kPlayerTag)) {
        isMove = false;
    }
}

}  // namespace wildhop
