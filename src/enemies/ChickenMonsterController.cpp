/*
 * Walks the chicken between two limits and, when a ray ahead meets the player, runs a timed
 * attack: aim, stop, shoot, walk again. isMove and isFire carry the state of the attack between
 * the frame code, the FireCo routine and the delayed calls. Stomps, shots and touches go to the
 * shared enemy rules, which kill it through Die().
 */
#include "enemies/ChickenMonsterController.h"

#include "control/GameController.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kWalkSpeed = 0.8f;  // units per second along local left
constexpr float kLookAhead = 10;
constexpr float kAim = 0.3f;        // seconds from sighting to stopping
// Must stay below kFireLength for the shot to leave while the chicken stands still.
constexpr float kShotDelay = 0.5f;  // seconds from stopping to the shot
constexpr float kFireLength = 1;    // seconds from stopping to walking again

// The two touch rules work as a pair: death turns the collider into a trigger, so later touches
// arrive as overlaps, and those are ignored while dying.
constexpr enemy::Contract kContract{
    .stomp = enemy::kStandardStomp,
    .huc = {.onContact = true, .onOverlap = true},
    .contactTouch = {},
    .overlapTouch = {.skippedWhileDying = true},
};

}  // namespace

void ChickenMonsterController::describe(Fields& f) {
    f("maxX", maxX);
    f("minX", minX);
    f("bullet", bullet);
    f("playerLayer", playerLayer);
}

enemy::View ChickenMonsterController::view() {
    return {object(),
            &isDie,
            killCounted,
            myAnimator.get(),
            myCollider.get(),
            playerControl.get(),
            GameController::Instance(engine())};
}

void ChickenMonsterController::onStart() {
    enemy::findParts(*this, playerControl, myAnimator, myCollider);
}

void ChickenMonsterController::onFrame() {
    if (!isDie) {
        const Vec2 ahead{static_cast<float>(direction), 0};
        isRaycast = static_cast<bool>(
            engine().physics().probe(transform().position().xy(), ahead, kLookAhead, playerLayer));
        // The stomp result has its own flag; sharing isRaycast would overwrite the sighting that
        // starts the attack below.
        enemy::stompTest(*this, kContract.stomp, playerLayer, isRaycast1);
    }
    // What follows knows nothing of death: a chicken shot while it sees the player walks on
    // and keeps firing as it falls.
    if (isRaycast && isMove) {
        // Starts a routine in every frame of the 0.3 s aim, because isMove stays true until the
        // first one calls Fire. The cycle runs: sighted at 0 s, stopped at 0.3, shot at 0.8,
        // walking and able to aim again at 1.3.
        startRoutine(FireCo());
    }
    Transform& t = transform();
    if (isMove) {
        Vec3 at = t.position();
        at.x = math::clamp(at.x, minX, maxX);
        t.setPosition(at);
        t.translateLocal(Vec3::left() * (kWalkSpeed * engine().time().deltaTime()));
    }
    const float x = t.position().x;
    if (x >= maxX || x <= minX) {
        // The look-ahead uses direction while walking uses the rotation, so both must flip
        // together or the chicken would look behind itself.
        direction = -direction;
        t.turn();
    }
}

Routine ChickenMonsterController::FireCo() {
    co_await wait(kAim);
    Fire();
}

void ChickenMonsterController::Fire() {
    // Drops the surplus routines from the aim. The last of them ends about 0.3 s after the stop,
    // well within the 1 s for which isFire stays set.
    if (isFire) {
        return;
    }
    isMove = false;
    isFire = true;
    invoke(&ChickenMonsterController::DelayFire, kShotDelay);
    if (Animator* a = myAnimator.get()) {
        a->setBool("isFire", true);
    }
    invoke(&ChickenMonsterController::StopFire, kFireLength);
}

void ChickenMonsterController::DelayFire() {
    if (const SceneObject* shot = bullet.get()) {
        // The shot flies along its own local left, so passing on the chicken's rotation sends it
        // the way the chicken faces.
        engine().instantiate(*shot, transform().position(), transform().rotation());
        enemy::playSound(kClipEggShot);
    }
}

void ChickenMonsterController::StopFire() {
    isMove = true;
    isFire = false;
    if (Animator* a = myAnimator.get()) {
        a->setBool("isFire", false);
    }
}

void ChickenMonsterController::onContactBegin(const Contact& contact) {
    enemy::onContact(*this, kContract, contact.otherObject());
}

void ChickenMonsterController::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void ChickenMonsterController::Die() {
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
