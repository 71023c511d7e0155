/*
 * Turns the monkey towards the player every frame and throws bananas from a coroutine. The sign of
 * the distance to the player sets both the rotation and the direction that ThrowBanana() aims
 * with, so facing and throw agree. isThrow passes between the two: onFrame() clears it to start a
 * throw, and the routine sets it again after the pause.
 */
#include "enemies/MonkeyMonsterControl.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr int kWeakestThrow = 100;  // the throw's force is drawn from [100, 400)
constexpr int kStrongestThrow = 400;
constexpr float kThrowPause = 1.5f;  // seconds between throws

constexpr enemy::Contract kContract{};  // shots only; touches do nothing

}  // namespace

void MonkeyMonsterControl::describe(Fields& f) {
    f("banana", banana);
}

enemy::View MonkeyMonsterControl::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void MonkeyMonsterControl::onStart() {
    enemy::findParts(*this, player, myAnimator, myCollider);
}

void MonkeyMonsterControl::onFrame() {
    // With no player the last distance stays in use, so the monkey keeps its side; the initial 0
    // makes it face left.
    if (const PlayerController* p = player.get()) {
        distance = transform().position().x - p->transform().position().x;
    }
    if (distance < 0) {
        direction = -1;
        transform().setRotation(Quat::angleAxis(180, Vec3::up()));
    } else {
        direction = 1;
        transform().setRotation(Quat::identity());
    }
    if (isThrow) {
        // Cleared before the routine starts, so the frames during the pause start no further
        // throws.
        isThrow = false;
        startRoutine(ThrowBanana());
    }
}

Routine MonkeyMonsterControl::ThrowBanana() {
    if (const SceneObject* template_ = banana.get()) {
        SceneObject& copy =
            engine().instantiate(*template_, transform().position(), Quat::identity());
        const int strength = engine().random().range(kWeakestThrow, kStrongestThrow);
        if (PhysicsBody* body = copy.get<PhysicsBody>()) {
            // The minus turns direction into a world x sign: a monkey at 3 and a player at 8 give
            // direction -1, and a strength of 250 pushes the banana by +250, to the right.
            body->addForce({static_cast<float>(-strength * direction), 0});
        }
        enemy::playSound(kClipBananaThrow);
    }
    // The pause also runs when there is no banana, so isThrow is always set again and the next
    // throw can be tried.
    co_await wait(kThrowPause);
    isThrow = true;
}

void MonkeyMonsterControl::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void MonkeyMonsterControl::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
