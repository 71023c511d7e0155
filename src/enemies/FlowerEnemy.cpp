/*
 * Keeps the flower turned towards the player by setting one of two fixed rotations each frame, and
 * passes contacts, overlaps and death to the shared enemy rules.
 */
#include "enemies/FlowerEnemy.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr enemy::Contract kContract{
    .contactTouch = {.firesAttack = true, .knockback = enemy::Knockback::AwayFromFacing},
};

}  // namespace

enemy::View FlowerEnemy::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void FlowerEnemy::onStart() {
    enemy::findParts(*this, player, myAnimator, myCollider);
}

void FlowerEnemy::onFrame() {
    // Without a player the flower keeps the rotation it had last.
    const PlayerController* p = player.get();
    if (!p) {
        return;
    }
    // Unrotated, the flower faces left: with the player at x = 2 and the flower at 5 it gets the
    // identity. At equal x the test is false, so it faces right.
    const bool playerOnTheLeft = p->transform().position().x < transform().position().x;
    transform().setRotation(playerOnTheLeft ? Quat::identity() : Quat::angleAxis(180, Vec3::up()));
}

void FlowerEnemy::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void FlowerEnemy::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void FlowerEnemy::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
