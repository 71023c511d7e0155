/*
 * Runs the roller as a small state machine of walking, winding up, rolling and winding down, held
 * in three flags. onFrame() reads the flags to choose the movement and starts ChangeStateCo() on
 * seeing the player; the coroutine then steps the flags and the matching animator values through
 * one full roll. Movement follows the object's rotation while the look-ahead follows direction, so
 * the two must be turned together, as onContactBegin() does at a wall.
 */
#include "enemies/RollEnemyControl.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kWalkSpeed = 3;  // units per second along local left
constexpr float kRollSpeed = 7;
constexpr float kLookAhead = 5;  // how far ahead it sees the player
constexpr float kWindUp = 0.3f;
constexpr float kRoll = 3;
constexpr float kWindDown = 0.01f;

constexpr enemy::Contract kContract{
    .stomp = enemy::kStandardStomp,
    .contactTouch = {.skippedWhileDying = true},
};

}  // namespace

void RollEnemyControl::describe(Fields& f) {
    f("isNormal", isNormal);
    f("isStartSpecial", isStartSpecial);
    f("isSpecial", isSpecial);
    f("playerLayer", playerLayer);
}

enemy::View RollEnemyControl::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            myCollider.get(),
            player.get(),
            GameController::Instance(engine())};
}

void RollEnemyControl::onStart() {
    isDie = false;
    isSpecial = false;
    isNormal = true;
    isStartSpecial = false;
    enemy::findParts(*this, player, myAnimator, myCollider);
}

void RollEnemyControl::onFrame() {
    const float dt = engine().time().deltaTime();
    // While winding up or down both isNormal and isSpecial are false, so neither movement branch
    // runs and the roller stands still.
    if (isNormal && !isSpecial) {
        // Walks on also while dying; only the stomp test knows about death.
        transform().translateLocal(Vec3::left() * (kWalkSpeed * dt));
        enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast1);
    }
    // The initial direction 1 looks along (-1, 0), to the left, matching the unrotated walk; after
    // one wall it is (1, 0).
    const Vec2 ahead{static_cast<float>(-direction), 0};
    isRaycast = static_cast<bool>(
        engine().physics().probe(transform().position().xy(), ahead, kLookAhead, playerLayer));
    // This starts a routine on every frame that sees the player; the test of isNormal at the top
    // of ChangeStateCo() ends the surplus ones at once.
    if (isRaycast) {
        startRoutine(ChangeStateCo());
    }
    if (isSpecial && !isNormal) {
        transform().translateLocal(Vec3::left() * (kRollSpeed * dt));
    }
}

Routine RollEnemyControl::ChangeStateCo() {
    if (!isNormal) {
        co_return;
    }
    // Fetches the animator on each call, because waits lie between the calls. The animator's name
    // for isSpecial is "isInSpecial".
    auto show = [this](const char* name, bool value) {
        if (Animator* anim = myAnimator.get()) {
            anim->setBool(name, value);
        }
    };
    // Must be cleared before the first wait, or the next frame's routine would pass the test above
    // and run alongside this one.
    isNormal = false;
    isStartSpecial = true;
    isSpecial = false;
    show("isNormal", false);
    show("isStartSpecial", true);
    show("isInSpecial", false);
    co_await wait(kWindUp);
    enemy::playSound(kClipRollerRoll);
    isStartSpecial = false;
    isSpecial = true;
    show("isStartSpecial", false);
    show("isInSpecial", true);
    // At 7 units per second these 3 seconds cover 21 units if nothing turns or stops the roller.
    co_await wait(kRoll);
    isStartSpecial = true;
    isSpecial = false;
    show("isStartSpecial", true);
    show("isInSpecial", false);
    co_await wait(kWindDown);
    // Walking resumes after 0.3 + 3 + 0.01 = 3.31 seconds of waits; a player still in view then
    // sets off another roll.
    isNormal = true;
    isStartSpecial = false;
    show("isNormal", true);
    show("isStartSpecial", false);
}

void RollEnemyControl::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    // The turn comes first, but a wall is still passed on to the shared contact rules like
    // anything else.
    if (enemy::isWall(other)) {
        transform().turn();
        direction = -direction;
    }
    enemy::onContact(*this, kContract, other);
}

void RollEnemyControl::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void RollEnemyControl::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
