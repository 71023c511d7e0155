#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

namespace wildhop {

class Animator;
class Collider;
class PlayerController;
class SpriteRenderer;

// The rules every boss shares: ten hit points, the red flashing of a hit, the hurt of a
// touch, the fall of a defeat and the coin payout that wins the level. Bosses have no common
// base. Each lends its fields to the rules through a `View` and states its values in one
// `Profile` constant; its own file then holds only its movement and what is its own.
namespace boss {

/// Hit points of every boss.
inline constexpr int kBlood = 10;
/// A flying coin is shown on every step of the payout whose number is a multiple of this.
inline constexpr int kFlyingCoinEvery = 10;

/// One boss's values of the shared rules.
struct Profile {
    /// The boss's number: its defeat writes "Boss" + number = 1.
    int number = 1;
    /// The impact of a shot shows before the boss's state is looked at, so every shot shows
    /// it, also those that cost nothing.
    bool impactBeforeHit = false;
    /// A hit sets the animator bool "isBleed" and the end of the flashing clears it.
    bool bleedAnimation = false;
    /// The defeat clears the animator bool "isAttack".
    bool defeatEndsAttack = false;
    /// A defeated boss still hurts on solid contact (every boss still hurts on overlap).
    bool defeatedHurtsOnContact = true;
    /// Force of the hop on the defeat; the fall then has gravity scale 3.
    Vec2 deathForce{0, 50};
    /// The boss's collider becomes a trigger on the defeat, so it falls through the floor.
    bool colliderBecomesTrigger = false;
    /// The player goes onto the hurt layer on the defeat (pickups then ignore it).
    bool playerToHurtLayer = false;
    /// Coins added by each payout step.
    int coinsPerStep = 1;
    /// Number of the last payout step; steps run from 0.
    int lastStep = 100;
    /// The boss object is destroyed at the end of the payout.
    bool destroyedAtEnd = true;

    /// Coins the whole payout adds.
    constexpr int coinsInAll() const { return coinsPerStep * (lastStep + 1); }
    /// Flying coins the whole payout shows.
    constexpr int flyingCoins() const { return lastStep / kFlyingCoinEvery + 1; }
};

inline constexpr Profile kBoss1{.number = 1, .bleedAnimation = true};
inline constexpr Profile kBoss2{.number = 2,
                                .defeatEndsAttack = true,
                                .playerToHurtLayer = true,
                                .lastStep = 300,
                                .destroyedAtEnd = false};
inline constexpr Profile kBoss3{.number = 3,
                                .impactBeforeHit = true,
                                .defeatedHurtsOnContact = false,
                                .deathForce = {0, 300},
                                .colliderBecomesTrigger = true,
                                .playerToHurtLayer = true,
                                .coinsPerStep = 3,
                                .destroyedAtEnd = false};

/// A boss's own fields, as the shared rules see them for one call.
struct View {
    SceneObject& object;
    int& blood;
    bool& isDie;
    /// Own animator; may be null.
    Animator* animator;
    /// Own collider, the one a defeat may turn into a trigger; may be null.
    Collider* collider;
    /// The player found on start; null is tolerated.
    PlayerController* player;
    /// Shown during the payout; the payout coins start at it. May be empty.
    Ref<SceneObject> coinBox;
    /// The coin template of the payout. May be empty.
    Ref<SceneObject> coinItem;
};

/// Whether `other` is the unhurt player (a hurt one is tagged "Bleed").
bool isPlayer(const SceneObject& other);
/// Whether `other` is one of the player's shots.
bool isShot(const SceneObject& other);

/// The hurt of a touch: stops `other`'s body and hurts the player found on start, pushed
/// away by the boss's rotation (+1 only for a rotation whose y is exactly −1, else −1).
void touch(SceneObject& other, PlayerController* player, const SceneObject& boss);

/// Plays the shot impact at the boss; an absent level controller is tolerated.
void showImpact(SceneObject& boss);

/// Sets the animator bool "isBleed".
void setBleed(Animator& animator, bool on);

/// The flashing of a hit: five red and white blinks in 0.2 s; with `bleed`, the animator
/// bool "isBleed" is cleared at the end.
Routine flash(Ref<SpriteRenderer> sprite, Ref<Animator> bleed);

/// The defeat's effects after the caller marked it: the kill sound and count, the
/// animator, the collider, the hop and fall, the player's layer.
void fall(const View& boss, const Profile& p);

/// The payout from step `i` to the last: each step (one frame apart) marks the boss beaten,
/// shows the coin box, adds the coins and, every tenth step, sends a coin flying to the
/// counter; the last step hides the box, destroys the boss if the profile says so, and wins
/// the level.
Routine payout(View boss, Profile p, int i);

/// A hit by one of the player's shots, for a boss `B` with `View view()`, `void Die()` and
/// `Routine ChangeColor()`: the shot is spent and its impact shown; a `vulnerable` boss
/// loses a hit point, starts its defeat at none, and flashes.
template <class B>
void takeShot(B& b, const Profile& p, SceneObject& shot, bool vulnerable = true) {
    const View v = b.view();
    shot.setActive(false);
    if (p.impactBeforeHit) {
        showImpact(v.object);
    }
    if (!vulnerable) {
        return;
    }
    v.blood -= 1;
    if (v.blood <= 0) {
        b.Die();
    }
    if (!p.impactBeforeHit) {
        showImpact(v.object);
    }
    if (p.bleedAnimation && v.animator) {
        setBleed(*v.animator, true);
    }
    b.startRoutine(b.ChangeColor());
}

/// A solid contact began with `other`: the player is hurt.
template <class B>
void onContact(B& b, const Profile& p, SceneObject& other) {
    const View v = b.view();
    if (isPlayer(other) && (!v.isDie || p.defeatedHurtsOnContact)) {
        touch(other, v.player, v.object);
    }
}

/// A trigger overlap began with `other`: a shot hits (a `vulnerable` boss), the player is
/// hurt.
template <class B>
void onOverlap(B& b, const Profile& p, SceneObject& other, bool vulnerable = true) {
    if (isShot(other)) {
        takeShot(b, p, other, vulnerable);
    }
    if (isPlayer(other)) {
        const View v = b.view();
        touch(other, v.player, v.object);
    }
}

}  // namespace boss
}  // namespace wildhop
