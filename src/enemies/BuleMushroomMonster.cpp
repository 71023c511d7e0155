#include "enemies/BuleMushroomMonster.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kWalkSpeed = 2;  // units per second along local left

// The mushroom's rules without the stomp, and its collider stays solid after a touch.
constexpr enemy::Contract kContract{
    .huc = {.onContact = true, .onOverlap = true},
    .contactTouch = {},
    .overlapTouch = {.skippedWhileDying = true},
};

}  // namespace

void BuleMushroomMonster::describe(Fields& f) {
    f("maxX", maxX);
    f("minX", minX);
}

enemy::View BuleMushroomMonster::view() {
    return {object(),         &isDie,           killCounted,
            myAnimator.get(), myCollider.get(), playerControl.get(),
            gameControl.get()};
}

void BuleMushroomMonster::onStart() {
    direction = -1;
    enemy::findParts(*this, playerControl, myAnimator, myCollider);
    gameControl = engine().findFirst<GameController>();
}

void BuleMushroomMonster::onFrame() {
    if (isDie) {
        return;  // unlike the walking mushroom, not held to its range while it falls
    }
    Vec3 at = transform().position();
    at.x = math::clamp(at.x, minX, maxX);
    transform().setPosition(at);
    if (at.x >= maxX || at.x <= minX) {
        direction = -direction;
        transform().turn();
    }
    transform().translateLocal(Vec3::left() * (kWalkSpeed * engine().time().deltaTime()));
}

void BuleMushroomMonster::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void BuleMushroomMonster::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void BuleMushroomMonster::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
