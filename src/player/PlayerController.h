#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"

namespace wildhop {

class Input;

class GameController;
class GameDataController;
class ObjectPooler;

/// The player character: keys and on-screen controls become velocities; ground and wall
/// checks, jumps and the air jump, landing dust, hurts, death, power-ups and shots.
class PlayerController final : public Behaviour {
    WILDHOP_COMPONENT(PlayerController)

public:
    /// The player's state; only `bleed` stops running.
    enum class State { normal = 1, bleed = 2, boot = 3 };

private:
    Ref<PhysicsBody> playerRigid;
    Ref<Animator> playerAnimator;
    Ref<CircleCollider> playerCollider;
    float speed = 5;
    float jumpForce = 13;
    bool isMoveLeft = false;
    bool isMoveRight = false;
    bool isJump = false;
    bool isGround = false;

public:
    /// The feet point touches ground (this frame).
    bool isGround1 = false;

private:
    bool isDoubleJump = false;

public:
    /// The front point touches ground: clinging to a wall (this frame).
    bool isCling = false;

private:
    bool isMovingPlatform = false;
    bool isDead = false;
    bool isBleed = false;
    bool isBoot = false;
    bool isActive = false;
    bool isMagnet = false;
    bool isUnDying = false;

public:
    /// The level runs the player to the right by itself.
    bool autoRun = false;
    /// Layers that count as ground for both checks.
    LayerMask whatIsGround;
    /// The feet check point.
    Ref<Transform> groundCheck;
    /// The front check point (turns with the player).
    Ref<Transform> groundCheck2;
    /// Radius of both ground checks, world units.
    float groundCheckRadius = 0;
    /// Landing dust.
    Ref<ParticleEffect> movingPlatform;
    /// Hurt effect.
    Ref<ParticleEffect> bloodParticle;

private:
    Ref<GameDataController> gameData;
    Ref<ObjectPooler> bulletPool;
    Ref<GameController> gameControl;

public:
    /// Magnet aura, shown while the magnet lasts.
    Ref<SceneObject> magnetAnim;

private:
    State statePlayer = State::boot;
    float startGravityScale = 1;  // the scene's gravity, given back after a continue

public:
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

    /// Dead, or the level is over: input is ignored and the player does not run.
    bool IsDead() const { return isDead; }
    /// Set by the level on a lost attempt and on a win.
    void IsDead(bool value) { isDead = value; }
    /// Hurt (a landing then is no stomp).
    bool IsBleed() const { return isBleed; }
    /// The boot power-up is active.
    bool IsBoot() const { return isBoot; }
    /// Being steered (any move, jump or shot input since the last release).
    bool IsActive() const { return isActive; }
    /// The magnet power-up is active.
    bool IsMagnet() const { return isMagnet; }
    /// The invulnerability power-up is active.
    bool IsUnDying() const { return isUnDying; }

    /// The operations the on-screen controls call.
    void describeOperations(Operations& ops) override;

    /// Finds its body, animator, collider, the bullet pool, the game data and the level.
    void onStart() override;
    /// Ground checks, keys, jumps, running, landing dust, jump strength, animator.
    void onFrame() override;
    /// Bridges carry the player; game-over zones lose the attempt; eggs hurt.
    void onOverlapBegin(Collider& other) override;
    /// Leaving a bridge.
    void onOverlapEnd(Collider& other) override;
    /// Deadly hazards kill unless invulnerable.
    void onContactBegin(const Contact& contact) override;

    // ---- on-screen controls (they take effect in the next frame's update) ----
    /// The left button went down: run left, facing left.
    void MoveLeftDown();
    /// The left button went up: stop 0.1 s later.
    void MoveLeftUp();
    /// The right button went down: run right, facing right.
    void MoveRightDown();
    /// The right button went up: stop 0.1 s later.
    void MoveRightUp();
    /// A ground jump next frame, or the air jump at once.
    void Jump();
    /// One shot from the stock; an empty stock only plays the sound and the pose.
    void Fire();

    // ---- damage and power-ups ----
    /// Hurt, knocked back to the side `direction` (+1 or −1): one life less.
    void Bleed(int direction);
    /// Death: the player falls through the ground.
    void Die();
    /// The bounce off a stomped enemy.
    void KillBoss();
    /// Back at the checkpoint after a continue (the controller has moved it there).
    void PlayerRespawn();
    /// A power-up was picked up; `item` is the picked-up object's name.
    void HasItem(const std::string& item);
    /// The magnet ends.
    void UnMagnet();

private:
    /// The game stands still (time scale 0): keys and buttons do nothing to play.
    bool paused() const;
    /// Ends the run of a direction key let go this frame.
    void releaseKeys(const Input& input);
    bool groundAt(const Ref<Transform>& point) const;
    void faceLeft();
    void faceRight();
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void playJumpSound();
    void tint(Color color);

    Routine StopRun();
    Routine ChangeMovingPlatform();
    Routine StopFireCo();
    Routine ChangeColor();
    Routine Undying();
    Routine ChangeState(State newState);
};

}  // namespace wildhop
