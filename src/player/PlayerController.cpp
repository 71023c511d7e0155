/*
 * Turns key presses and stored movement flags into the body's velocity, the facing and the
 * animator's parameters. Each unpaused onFrame refreshes the ground checks, reads the keys,
 * applies jump and run velocities, and then restores the air jump, handles landing dust and picks
 * the jump strength. The order matters, because later steps use the ground results and flags of
 * earlier ones. The body, animator and other partners are looked up in onStart and tested before
 * use, so a missing one skips its effect.
 */
#include "player/PlayerController.h"

#include <cmath>

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ObjectPooler.h"
#include "player/PlayerControllerCommon.h"

namespace wildhop {

using namespace player_controller;

void PlayerController::describe(Fields& f) {
    f("autoRun", autoRun);
    f("whatIsGround", whatIsGround);
    f("groundCheck", groundCheck);
    f("groundCheck2", groundCheck2);
    f("groundCheckRadius", groundCheckRadius);
    f("movingPlatform", movingPlatform);
    f("bloodParticle", bloodParticle);
    f("magnetAnim", magnetAnim);
}

void PlayerController::onStart() {
    statePlayer = State::boot;
    isDoubleJump = true;
    playerRigid = object().get<PhysicsBody>();
    playerAnimator = object().get<Animator>();
    playerCollider = object().get<CircleCollider>();
    if (PhysicsBody* body = playerRigid.get()) {
        startGravityScale = body->gravityScale();
    }
    if (SceneObject* pooler = engine().findByName("BulletPooler")) {
        bulletPool = pooler->get<ObjectPooler>();
    }
    gameData = engine().findFirst<GameDataController>();
    gameControl = engine().findFirst<GameController>();
    // Armed from the start, so the first touch of ground already raises dust.
    isMovingPlatform = true;
    isDead = false;
    isBleed = false;
    isBoot = false;
    if (autoRun) {
        // The flag persists between frames, so setting it once starts a run that needs no key
        // held.
        isMoveRight = true;
        speed = kAutoRunSpeed;
    }
}

void PlayerController::onFrame() {
    const Input& input = engine().input();

    if (paused()) {
        // Nothing made during a pause reaches play; a key let go meanwhile still ends its
        // run, so that no direction is left held after the resume.
        releaseKeys(input);
        return;
    }

    isGround1 = groundAt(groundCheck);
    // Either point is enough, so touching a wall also allows a full jump and restores the air
    // jump.
    isGround = isGround1 || groundAt(groundCheck2);
    isCling = groundAt(groundCheck2);

    if (input.held(Key::Left) && !isDead) {
        isActive = true;
        isMoveLeft = true;
        faceLeft();
    } else if (input.held(Key::Right) && !isDead) {
        isActive = true;
        isMoveRight = true;
        faceRight();
    }

    if (input.pressed(Key::Up) && !isDead) {
        playJumpSound();  // the key always sounds, even with no jump left
        isActive = true;
        if (isGround) {
            // Only a request; the velocity is set further down, after the key releases are
            // handled.
            isJump = true;
        } else if (isDoubleJump) {
            // The air jump acts at once and is one unit weaker: with jumpForce at 13 it rises at
            // 12. The horizontal speed is kept.
            setVelocity({velocity().x, jumpForce - 1});
            isDoubleJump = false;
        }
    }

    if (input.pressed(Key::Space) && !isDead) {
        isActive = true;
        Fire();
    }

    // Must come before the run velocities are set, so that a key let go this frame no longer
    // drives the player.
    releaseKeys(input);

    if (isJump) {
        if (!isDead) {
            setVelocity({velocity().x, jumpForce});
        }
        // A request lasts one update at most, so a press made while dead does not fire
        // after the respawn.
        isJump = false;
    }

    // Running rewrites only the horizontal speed, leaving jumps and falls alone. With neither flag
    // set the horizontal speed is not touched here; with both set, the rightward run is written
    // last and wins.
    if (isMoveLeft && !isDead && statePlayer != State::bleed) {
        setVelocity({-speed, velocity().y});
    }
    if (isMoveRight && !isDead && statePlayer != State::bleed) {
        setVelocity({speed, velocity().y});
    }

    if (isGround) {
        isDoubleJump = true;
    }

    // Dust is armed 0.1 s after a frame with the feet off the ground, and playing it on contact
    // disarms it.
    if (!isGround1) {
        startRoutine(ChangeMovingPlatform());
    } else if (isMovingPlatform) {
        isMovingPlatform = false;
        if (ParticleEffect* dust = movingPlatform.get()) {
            dust->transform().setPosition(transform().position());
            dust->play();
        }
    }

    // Runs after the jumps above, so a jump uses the strength chosen on an earlier frame. Feet on
    // the ground overrule the front point: standing against a wall is not clinging.
    if (isGround1) {
        isCling = false;
        jumpForce = kGroundJump;
    } else {
        jumpForce = isCling ? kWallJump : kGroundJump;
    }

    if (Animator* animator = playerAnimator.get()) {
        animator->setFloat("speed", std::fabs(velocity().x));
        animator->setBool("isJump", isGround);
        animator->setBool("isCling", isCling);
    }
}

bool PlayerController::paused() const {
    return engine().time().timeScale() == 0;
}

void PlayerController::releaseKeys(const Input& input) {
    if (input.released(Key::Left)) {
        isActive = false;
        isMoveLeft = false;
        startRoutine(StopRun());
    }
    if (input.released(Key::Right)) {
        isActive = false;
        isMoveRight = false;
        startRoutine(StopRun());
    }
}

// An unset check point counts as not touching ground.
bool PlayerController::groundAt(const Ref<Transform>& point) const {
    const Transform* p = point.get();
    return p && engine().physics().overlapCircle(p->position().xy(), groundCheckRadius,
                                                 whatIsGround) != nullptr;
}

void PlayerController::faceLeft() {
    const Quat left = Quat::angleAxis(180.0f, Vec3::up());
    if (!transform().rotation().same(left)) {
        transform().setRotation(left);
    }
}

// Facing right has to be the exact identity rotation, because BulletController compares the
// rotation's y with 0 to choose a bullet's direction.
void PlayerController::faceRight() {
    if (!transform().rotation().same(Quat::identity())) {
        transform().setRotation(Quat::identity());
    }
}

// Reads as zero without a body, so callers need no check of their own.
Vec2 PlayerController::velocity() const {
    const PhysicsBody* body = playerRigid.get();
    return body ? body->velocity() : Vec2{};
}

void PlayerController::setVelocity(Vec2 v) {
    if (PhysicsBody* body = playerRigid.get()) {
        body->setVelocity(v);
    }
}

void PlayerController::playJumpSound() {
    if (AudioController* audio = sound()) {
        audio->PlayerJump();
    }
}

void PlayerController::tint(Color color) {
    if (auto* sprite = object().get<SpriteRenderer>()) {
        sprite->color = color;
    }
}

Routine PlayerController::ChangeMovingPlatform() {
    co_await wait(0.1f);
    isMovingPlatform = true;
}

void PlayerController::describeOperations(Operations& ops) {
    ops("MoveLeftDown", &PlayerController::MoveLeftDown);
    ops("MoveLeftUp", &PlayerController::MoveLeftUp);
    ops("MoveRightDown", &PlayerController::MoveRightDown);
    ops("MoveRightUp", &PlayerController::MoveRightUp);
    ops("Jump", &PlayerController::Jump);
    ops("Fire", &PlayerController::Fire);
}

}  // namespace wildhop
