#pragma once

#include <array>

#include "control/Tags.h"
#include "platform/Fields.h"
#include "platform/Math.h"

namespace wildhop {

class Animator;
class Collider;
class GameController;
class PhysicsWorld;
class PlayerController;
class SceneObject;
class Transform;

// The reactions every monster shares: how it is stomped, shot and crushed by a "Huc" object,
// what touching it does to the player, and how it dies. Monsters have no common base; each
// kind calls the rules it follows, with its parameters written as constants beside it.
namespace enemy {

/// Whether `other` is the unhurt player (a hurt one is tagged "Bleed" and matches no rule).
bool isPlayer(const SceneObject& other);
/// Whether `other` is one of the player's shots.
bool isShot(const SceneObject& other);
/// Whether `other` destroys monsters on contact.
bool isHuc(const SceneObject& other);

/// Short rays straight up that find a player standing on the monster; up to three.
struct StompProbes {
    /// Ray origins, as offsets from the monster's world position.
    std::array<Vec2, 3> origins{};
    /// How many of the origins are cast, from the first.
    int count = 0;
    /// Length of each ray, world units.
    float length = 0;
    /// Whether a hurt player (IsBleed) is refused the stomp.
    bool refusesHurtPlayer = true;

    /// Whether any ray meets a collider on `layers`; triggers count.
    bool cast(PhysicsWorld& physics, Vec3 position, LayerMask layers) const;
    /// Whether a ray hit is a stomp: the monster is not dying and the player may stomp.
    bool stomps(bool hit, bool isDie, const PlayerController* player) const;
};

/// The usual probes: one unit above the monster at x, x − 0.5 and x + 0.5, 0.05 long.
inline constexpr StompProbes kStandardStomp{{{{0, 1}, {-0.5f, 1}, {0.5f, 1}}}, 3, 0.05f, true};

/// The stomp's bounce on the player; an unset player is tolerated.
void bounce(PlayerController* player);

/// How the side of a touched player's push is chosen.
enum class Knockback {
    /// +1 only when the y component of the monster's world rotation is exactly −1, else −1.
    FromRotation,
    /// Always +1.
    Right,
};

/// The push side, +1 right or −1 left, for a monster with world rotation `rotation`.
int knockbackDirection(Knockback knockback, Quat rotation);

/// What touching a monster does to the player; one constant per kind of monster.
struct TouchRule {
    /// An undying player kills the monster instead of being hurt.
    bool undyingKills = true;
    /// The player's body is stopped before the hurt.
    bool stopsPlayer = true;
    Knockback knockback = Knockback::FromRotation;
    /// The monster's own collider turns into a trigger for good just before the hurt, so the
    /// player passes through and later touches come as overlaps.
    bool ownColliderBecomesTrigger = false;
};

/// What a touch came to.
enum class TouchOutcome {
    /// No player to act on.
    None,
    /// The player is undying: the caller runs its death routine.
    MonsterKilled,
    /// The player was hurt.
    PlayerHurt,
};

/// Applies `rule` to `player`, touched by the monster at `monster`; `ownCollider` may be null.
TouchOutcome touch(const TouchRule& rule, PlayerController* player, const Transform& monster,
                   Collider* ownCollider);

/// How the monster's animator shows its death.
enum class DieAnimation { Bool, Trigger, None };

/// How one kind of monster dies; one constant per kind.
struct DeathRule {
    /// The animator parameter "isDie": set as a bool, fired as a trigger, or left alone.
    DieAnimation animation = DieAnimation::Bool;
    /// A small hop, force (0, 50), before the fall.
    bool hops = true;
    /// Gravity scale of the fall.
    float gravityScale = 3;
    /// Seconds of game time from the death to the removal of the monster.
    float destroyDelay = 1.5f;
};

/// The usual death: bool "isDie", a hop, gravity scale 3, gone 1.5 s later.
inline constexpr DeathRule kStandardDeath{};

/// The death routine: the kill is announced, the monster's collider turns into a trigger, it
/// gets a body if it had none, hops and falls, and is destroyed after the delay. Runs again
/// for each further hit, but `killCounted` keeps the saved kill count to one per monster: a
/// repeat plays the kill sound alone. `animator` and `ownCollider` may be null.
void die(SceneObject& monster, const DeathRule& rule, Animator* animator, Collider* ownCollider,
         bool& killCounted);

/// Takes a shot out of the air: switched off, it goes back to the player's pool.
void consumeShot(SceneObject& shot);
/// The bullet impact effect at the monster; an unset level controller is tolerated.
void showImpact(GameController* game, const Transform& monster);

}  // namespace enemy
}  // namespace wildhop
