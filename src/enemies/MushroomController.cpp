#include "enemies/MushroomController.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kWalkSpeed = 2;  // units per second along local left

// Every rule of the shared set, and every touch after the first comes as an overlap: the
// mushroom lets the player through.
constexpr enemy::TouchRule kTouch{.ownColliderBecomesTrigger = true};
constexpr enemy::Contract kContract{
    .stomp = enemy::kStandardStomp,
    .huc = {.onContact = true, .onOverlap = true},
    .contactTouch = kTouch,
    .overlapTouch = {.skippedWhileDying = true, .ownColliderBecomesTrigger = true},
};

}  // namespace

void MushroomController::describe(Fields& f) {
    f("maxX", maxX);
    f("minX", minX);
    f("whatisGround", whatisGround);
    f("playerLayer", playerLayer);
}

enemy::View MushroomController::view() {
    return {object(),         &isDie,           killCounted,
            myAnimator.get(), myCollider.get(), playerControl.get(),
            gameControl.get()};
}

void MushroomController::onStart() {
    direction = -1;
    enemy::findParts(*this, playerControl, myAnimator, myCollider);
    gameControl = engine().findFirst<GameController>();
}

void MushroomController::onFrame() {
    const CircleCollider* collider = myCollider.get();
    isGround = collider && collider->isTouchingLayers(whatisGround);

    if (!isDie) {
        enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast);
    }

    // Clamped also while dying, so a dead mushroom falls straight down.
    Vec3 at = transform().position();
    at.x = math::clamp(at.x, minX, maxX);
    transform().setPosition(at);
    if (isDie) {
        return;
    }

    if (at.x >= maxX || at.x <= minX || !isGround) {
        direction = -direction;
        transform().turn();
    }
    transform().translateLocal(Vec3::left() * (kWalkSpeed * engine().time().deltaTime()));
}

void MushroomController::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void MushroomController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void MushroomController::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
