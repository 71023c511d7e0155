// Getting hurt, dying and coming back.

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/Layers.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerCommon.h"

namespace wildhop {

using namespace player_controller;

void PlayerController::Bleed(int direction) {
    // Die sets this flag and PlayerRespawn clears it, so a falling player takes no further hits in
    // between.
    if (isDead) {
        return;
    }
    if (AudioController* audio = sound()) {
        audio->PlayerBleed();
    }
    if (ParticleEffect* blood = bloodParticle.get()) {
        blood->transform().setPosition(transform().position() + kAbove);
        blood->play();
    }
    isBleed = true;
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isBleed", true);
    }
    startRoutine(ChangeColor());
    // Clearing the old velocity first gives the same knockback whether the player stood still or
    // ran.
    setVelocity({0, 0});
    if (PhysicsBody* body = playerRigid.get()) {
        // The direction acts as a sign: 1 gives a force of (350, 50), -1 gives (-350, 50).
        body->addForce({static_cast<float>(direction) * 350.0f, 50.0f});
    }
    object().setTag(kBleedTag);
    statePlayer = State::bleed;
    if (GameController* level = gameControl.get()) {
        level->PlayerBleed();  // may run Die() at the last life
    }
    // This is read after PlayerBleed has taken its toll, so the hurt layer is set only while some
    // blood is left.
    if (GameController::Instance(engine())->Blood() > 0) {
        object().setLayer(kPlayerHurtLayer);
    }
    // statePlayer must already be bleed here, because ChangeState picks its branch from the
    // current state; the argument is only the state to end in.
    startRoutine(ChangeState(State::normal));
}

// PlayerRespawn has to undo what is set here: both flags, the animator bool, the trigger collider
// and the gravity scale.
void PlayerController::Die() {
    isDead = true;
    isBleed = true;
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isBleed", true);
    }
    if (CircleCollider* collider = playerCollider.get()) {
        collider->setTrigger(true);  // falls through the ground
    }
    startRoutine(ChangeColor());
    setVelocity({0, 0});
    if (PhysicsBody* body = playerRigid.get()) {
        // The upward push comes first to the eye: the body hops, then the heavier gravity pulls it
        // down through the ground.
        body->addForce({0, 300});
        body->setGravityScale(kDeathGravity);
    }
}

void PlayerController::KillBoss() {
    if (isDead) {
        return;
    }
    setVelocity({0, 0});
    if (PhysicsBody* body = playerRigid.get()) {
        body->addForce({0, 400});
    }
}

void PlayerController::PlayerRespawn() {
    statePlayer = State::normal;
    setVelocity({0, 0});
    isDead = false;
    isBleed = false;
    if (CircleCollider* collider = playerCollider.get()) {
        collider->setTrigger(false);
    }
    if (PhysicsBody* body = playerRigid.get()) {
        body->setKinematic(false);
        // A death leaves the heavy fall behind; the continued attempt runs as it began.
        body->setGravityScale(startGravityScale);
    }
    object().setTag(kPlayerTag);
    if (Animator* animator = playerAnimator.get()) {
        animator->setBool("isBleed", false);
    }
}

Routine PlayerController::ChangeColor() {
    // Each round takes two waits of 0.02 seconds, so 20 rounds blink for about 0.8 seconds. The
    // last tint is white, which leaves the sprite in its plain colour.
    for (int i = 0; i < 20; ++i) {
        co_await wait(0.02f);
        tint(Color::red());
        co_await wait(0.02f);
        tint(Color::white());
    }
}

Routine PlayerController::ChangeState(State newState) {
    if (statePlayer == State::bleed) {
        co_await wait(0.4f);
        isBleed = false;
        if (Animator* animator = playerAnimator.get()) {
            animator->setBool("isBleed", false);
        }
        statePlayer = newState;
        // The state returns to newState after 0.4 seconds, but the tag and layer stay changed for
        // 0.7 more, about 1.1 seconds after the hit.
        co_await wait(0.7f);
        object().setTag(kPlayerTag);
        object().setLayer(kPlayerNormalLayer);
    }
    if (statePlayer == State::boot) {
        co_await wait(10.0f);
        statePlayer = newState;
        speed = kWalkSpeed;
        isBoot = false;
    }
}

}  // namespace wildhop
