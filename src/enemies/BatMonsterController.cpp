/*
 * Flies the bat around its rectangle by a fixed step per frame and passes stomps, contacts and
 * overlaps to the shared enemy rules. Those rules come back through view() and Die(), and set the
 * dying flag that ends the flight code here.
 */
#include "enemies/BatMonsterController.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

// The empty braces of contactTouch select the default TouchRule, which applies; leaving the field
// out would give kNoTouch instead.
constexpr enemy::Contract kContract{
    .stomp = enemy::kStandardStomp,
    .huc = {.onContact = true, .onOverlap = true},
    .contactTouch = {},
    .overlapTouch = {.skippedWhileDying = true},
    .death = {.colliderBecomesTrigger = false},
};

}  // namespace

void BatMonsterController::describe(Fields& f) {
    f("minX", minX);
    f("minY", minY);
    f("maxX", maxX);
    f("maxY", maxY);
    f("vX", vX);
    f("vY", vY);
    f("playerLayer", playerLayer);
}

enemy::View BatMonsterController::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            nullptr,
            playerControl.get(),
            GameController::Instance(engine())};
}

void BatMonsterController::onStart() {
    playerControl = engine().findFirst<PlayerController>();
    myAnimator = object().get<Animator>();
}

void BatMonsterController::onFrame() {
    // Past this point the clamp would hold a dying bat at minY, so the return is what lets it fall
    // out of the rectangle.
    if (isDie) {
        return;
    }
    enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast);
    Transform& t = transform();
    Vec3 at = t.localPosition();
    at.x = math::clamp(at.x, minX, maxX);
    at.y = math::clamp(at.y, minY, maxY);
    t.setLocalPosition(at);
    t.translateLocal({vX * directionX, vY * directionY, 0});
    const Vec3 p = t.localPosition();
    // The facing is set outright, not composed: 0 or 180 degrees about the vertical axis.
    if (p.x <= minX) {
        // The step follows the bat's own axes, so a turn at the left end takes two flips: with
        // minX 0 and vX 0.1, the bat overshoots, flips to +1 and faces 180 degrees, which still
        // points left. The next step reaches -0.1 and flips back to -1, now rightward.
        directionX = -directionX;
        // A bat that only flies vertically can rest on a side limit every frame; this keeps its
        // facing unchanged.
        if (vX != 0) {
            t.setRotation(Quat::angleAxis(180, Vec3::up()));
        }
    }
    if (p.x >= maxX) {
        directionX = -directionX;
        if (vX != 0) {
            t.setRotation(Quat::identity());
        }
    }
    if (p.y <= minY || p.y >= maxY) {
        directionY = -directionY;
    }
}

void BatMonsterController::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void BatMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void BatMonsterController::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
