/*
 * Moves an enemy up and down inside a height range and mirrors its sprite on a timer. Each frame
 * clamps the height, steps while the enemy is alive and isMove is set, and then runs the timer.
 * Only overlaps reach the shared enemy rules, since the class has no contact handler.
 */
#include "enemies/TreeMonsterController.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kSpeed = 0.7f;      // units per second
constexpr float kFlipEvery = 0.3f;  // seconds
constexpr float kPause = 0.7f;      // seconds at each end

// It keeps its collider as it is, and its height range holds it up while it dies.
constexpr enemy::Contract kContract{
    .shot = {.impactFirst = true},
    .overlapTouch = {.stopsPlayer = false, .knockback = enemy::Knockback::Right},
    .death = {.animation = enemy::DieAnimation::Trigger,
              .colliderBecomesTrigger = false,
              .hops = false},
};

}  // namespace

void TreeMonsterController::describe(Fields& f) {
    f("minY", minY);
    f("maxY", maxY);
}

// The null sits in the collider's place of the positional list, so the death rules get no collider
// to change.
enemy::View TreeMonsterController::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            nullptr,
            player.get(),
            GameController::Instance(engine())};
}

void TreeMonsterController::onStart() {
    player = engine().findFirst<PlayerController>();
    myAnimator = object().get<Animator>();
}

void TreeMonsterController::onFrame() {
    const float dt = engine().time().deltaTime();
    Transform& t = transform();
    Vec3 at = t.position();
    at.y = math::clamp(at.y, minY, maxY);
    t.setPosition(at);
    if (!isDie && isMove) {
        t.translateLocal({0, kSpeed * dt * directionY, 0});
    }
    // The timer also runs during a pause and after death. With frames of 0.125 s it goes 0.3,
    // 0.175, 0.05, -0.075, and the fourth frame flips; the time below zero is not carried over.
    if (timeRotate > 0) {
        timeRotate -= dt;
    } else {
        Vec3 scale = t.localScale();
        // Changing only the sign mirrors the sprite and keeps its size.
        scale.x = -scale.x;
        t.setLocalScale(scale);
        timeRotate = kFlipEvery;
    }
    const float y = t.position().y;
    if (y >= maxY || y <= minY) {
        isMove = false;
        directionY = -directionY;
        invoke(&TreeMonsterController::TimeDelay, kPause);
    }
}

void TreeMonsterController::TimeDelay() {
    isMove = true;
}

void TreeMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void TreeMonsterController::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
