/*
 * Pulls the bee toward the player by a share of the remaining distance that grows every frame,
 * turns it to face the player, then tests for a stomp from the new position. Shots, touches and
 * stomps are settled by the shared rules, whose dying flag stops the homing so that the bee can
 * fall.
 */
#include "enemies/BeeMonsterControl.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kHomingGrowth = 0.00003f;  // added to the homing share every frame

constexpr enemy::Contract kContract{
    // Lower and shorter than the usual probes: the bee is small.
    .stomp = {{{{0, 0.65f}, {-0.5f, 0.65f}, {0.5f, 0.65f}}}, 3, 0.005f, true},
    .overlapTouch = enemy::kHurtOnly,
    .death = {.animation = enemy::DieAnimation::None},
};

}  // namespace

void BeeMonsterControl::describe(Fields& f) {
    f("playerLayer", playerLayer);
}

enemy::View BeeMonsterControl::view() {
    return {object(),
            &isDie,
            killCounted,
            nullptr,
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void BeeMonsterControl::onStart() {
    player = engine().findFirst<PlayerController>();
    myCollider = object().get<BoxCollider>();
}

void BeeMonsterControl::onFrame() {
    PlayerController* p = player.get();
    if (!isDie && p) {
        // The share counts frames, not seconds: after 1000 frames it is about 0.03, so a bee 10
        // units away moves about 0.3 units in that frame.
        incre += kHomingGrowth;
        const Vec3 from = transform().position();
        const Vec3 to = p->transform().position();
        transform().setPosition(Vec3::lerp(from, to, incre));
        // Compared after the move, with the player's x from before it; the unrotated bee is the
        // one that faces left.
        const bool playerOnTheLeft = transform().position().x > to.x;
        transform().setRotation(playerOnTheLeft ? Quat::identity()
                                                : Quat::angleAxis(180, Vec3::up()));
    }
    // Cast also while dying; a dying bee's hit does nothing.
    enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast);
}

void BeeMonsterControl::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void BeeMonsterControl::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
