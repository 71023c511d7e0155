/*
 * Moves the frog by single pushes of force, timed by a coroutine. When isMove is set, onFrame()
 * picks the direction, clears the flag and starts Jump(), which sets it again after its last wait;
 * so the two take turns and one leap cycle runs at a time. The range is enforced separately, by
 * clamping the position every frame. Touches, stomps and death go to the shared enemy rules.
 */
#include "enemies/FrogMonsterController.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kRest = 2.7f;    // seconds
constexpr float kCrouch = 0.9f;  // seconds
// Together with the two waits before it this makes a full cycle of 2.7 + 0.9 + 1.5 = 5.1 seconds.
constexpr float kLeapAndLand = 1.5f;
constexpr float kLeapSideways = 80;  // force
constexpr float kLeapUp = 150;

constexpr enemy::Contract kContract{
    .stomp = {enemy::kStandardStomp.origins, 3, enemy::kStandardStomp.length,
              /*refusesHurtPlayer=*/false},
    .huc = {.onContact = true, .onOverlap = true},
    .contactTouch = {.knockback = enemy::Knockback::Right},
    // An overlap hurts even an undying player, and lets the player through from then on.
    .overlapTouch = {.skippedWhileDying = true,
                     .undyingKills = false,
                     .ownColliderBecomesTrigger = true},
};

}  // namespace

void FrogMonsterController::describe(Fields& f) {
    f("maxX", maxX);
    f("minX", minX);
    f("playerLayer", playerLayer);
}

// The address of isDie goes out with the view, so its holder works on the very flag that onFrame()
// reads.
enemy::View FrogMonsterController::view() {
    return {object(),         &isDie,           killCounted,
            myAnimator.get(), myCollider.get(), playerControl.get(),
            gameControl.get()};
}

void FrogMonsterController::onStart() {
    direction = -1;
    enemy::findParts(*this, playerControl, myAnimator, myCollider);
    myRigidbody = object().get<PhysicsBody>();
    gameControl = engine().findFirst<GameController>();
}

void FrogMonsterController::onFrame() {
    if (!isDie) {
        enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast);
    }
    Transform& t = transform();
    Vec3 at = t.position();
    // Clamping puts a frog that leapt too far exactly on the bound, which the turn test below
    // counts as an end: with maxX = 10, a landing at 10.4 becomes 10 and the frog turns.
    at.x = math::clamp(at.x, minX, maxX);
    t.setPosition(at);
    // The leap cycle goes on while dying.
    if (isMove) {
        // Tested once per cycle, not every frame; a frog resting on the bound would otherwise flip
        // back and forth.
        if (at.x >= maxX || at.x <= minX) {
            direction = -direction;
            t.setLocalScale({-t.localScale().x, 1, 1});
        }
        isMove = false;
        startRoutine(Jump());
    }
}

Routine FrogMonsterController::Jump() {
    co_await wait(kRest);
    // The animator is fetched anew after each wait, and a missing one skips just the animation,
    // not the leap.
    if (Animator* a = myAnimator.get()) {
        a->setBool("isJump", true);
    }
    co_await wait(kCrouch);
    if (PhysicsBody* body = myRigidbody.get()) {
        // With direction -1 the force is (-80, 150), up and to the left.
        body->addForce({direction * kLeapSideways, kLeapUp});
    }
    enemy::playSound(kClipFrogLeap);
    co_await wait(kLeapAndLand);
    if (Animator* a = myAnimator.get()) {
        a->setBool("isJump", false);
    }
    isMove = true;
}

void FrogMonsterController::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void FrogMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void FrogMonsterController::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
