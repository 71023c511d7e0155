/*
 * Moves the ball one step along its vertical range and one step through its size pulse every
 * frame, and hands overlaps to the shared enemy rules. Two signs hold the current directions, and
 * each flips when its value reaches a limit. Death opens the bottom of the range, so that the same
 * frame code no longer stops the fall.
 */
#include "enemies/BallMonsterController.h"

#include <limits>

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kPulseStep = 0.015f;  // scale change per frame
constexpr float kLargest = 1;
constexpr float kSmallest = 0.7f;

constexpr enemy::Contract kContract{
    .overlapTouch = enemy::kHurtOnly,
    .death = {.animation = enemy::DieAnimation::None, .hops = false, .gravityScale = 5},
};

}  // namespace

void BallMonsterController::describe(Fields& f) {
    f("minY", minY);
    f("maxY", maxY);
    f("speed", speed);
}

// With no dying flag to lend, each further shot runs Die again; killCounted keeps the kill from
// being counted twice.
enemy::View BallMonsterController::view() {
    return {object(),
            nullptr,
            killCounted,
            nullptr,
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void BallMonsterController::onStart() {
    player = engine().findFirst<PlayerController>();
    myCollider = object().get<BoxCollider>();
}

void BallMonsterController::onFrame() {
    Transform& t = transform();
    Vec3 at = t.position();
    // Clamping before the step undoes the last overshoot, so one reversal is enough at each end:
    // with maxY 3 and speed 0.1, 2.95 steps to 3.05 and flips, then 3 steps to 2.9.
    at.y = math::clamp(at.y, minY, maxY);
    t.setPosition(at);
    t.translateLocal({0, speed * static_cast<float>(direction), 0});
    const float y = t.position().y;
    if (y >= maxY || y <= minY) {
        direction = -direction;
    }
    Vec3 scale = t.localScale();
    scale.x += directionScale * kPulseStep;
    scale.y += directionScale * kPulseStep;
    t.setLocalScale(scale);
    if (scale.x >= kLargest || scale.x <= kSmallest) {
        directionScale = -directionScale;
    }
}

void BallMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void BallMonsterController::Die() {
    minY = std::numeric_limits<float>::lowest();  // the clamp no longer holds it up
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
