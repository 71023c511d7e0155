/*
 * Moves the mud monster along its own left, so that rotating it is all it takes to change its
 * course. Each frame first clamps the local position to the range, then takes a step, then tests
 * whether that step reached a bound. isNormal chooses between walking to and fro and crawling
 * around a rectangle. Overlaps and death go to the shared enemy rules.
 */
#include "enemies/MudMonsterController.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kDefaultSpeed = 0.8f;
constexpr float kCrawlSpeed = 0.8f;  // crawling ignores `speed`
constexpr float kCornerTurn = -90;   // degrees about z: a quarter turn clockwise on screen

constexpr enemy::Contract kContract{
    .shot = {.impactFirst = true},
    .overlapTouch = {.stopsPlayer = false, .knockback = enemy::Knockback::Right},
    .death = {.animation = enemy::DieAnimation::Trigger, .hops = false},
};

}  // namespace

void MudMonsterController::describe(Fields& f) {
    f("minX", minX);
    f("minY", minY);
    f("maxX", maxX);
    f("maxY", maxY);
    f("isNormal", isNormal);
    f("speed", speed);
}

enemy::View MudMonsterController::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void MudMonsterController::onStart() {
    enemy::findParts(*this, player, myAnimator, myCollider);
    if (speed == 0) {
        speed = kDefaultSpeed;
    }
}

void MudMonsterController::onFrame() {
    // Death stops the movement and the clamping alike.
    if (isDie) {
        return;
    }
    const float dt = engine().time().deltaTime();
    Transform& t = transform();
    Vec3 at = t.localPosition();
    if (isNormal) {
        at.x = math::clamp(at.x, minX, maxX);
        t.setLocalPosition(at);
        t.translateLocal(Vec3::left() * (speed * dt));
        const float x = t.localPosition().x;
        // A step may end past the bound; the clamp of the next frame undoes that before the
        // monster walks inward, so it turns once. With maxX = 5 and steps of 0.016, it turns at
        // 5.008, is put back to 5 and goes on to 4.984.
        if (x >= maxX || x <= minX) {
            t.turn();
        }
        return;
    }
    at.x = math::clamp(at.x, minX, maxX);
    at.y = math::clamp(at.y, minY, maxY);
    t.setLocalPosition(at);
    t.translateLocal(Vec3::left() * (kCrawlSpeed * dt));
    const Vec3 p = t.localPosition();
    const bool atSide = p.x >= maxX || p.x <= minX;
    const bool atEnd = p.y >= maxY || p.y <= minY;
    // Both tests are needed, since on an edge one of them can hold all along; only a corner meets
    // both. Going left along minY, it turns up at minX, right at maxY, down at maxX and left again
    // at minY.
    if (atSide && atEnd) {
        t.rotateLocal(Quat::angleAxis(kCornerTurn, {0, 0, 1}));
    }
}

void MudMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void MudMonsterController::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
