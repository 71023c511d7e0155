#pragma once

#include <array>

#include "control/SoundClips.h"
#include "control/Tags.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class Animator;
class GameController;
class PhysicsWorld;
class PlayerController;
class Transform;

// The reactions every monster shares: how it is stomped, shot and crushed by a "Huc" object,
// what touching it does to the player, and how it dies. Monsters have no common base. Each
// kind keeps its own fields, lends them to the rules through a `View`, states which rules it
// follows in one `Contract` constant, and hands its contacts and overlaps to `onContact` and
// `onOverlap`. A kind's file then holds only its movement and what is its own.
namespace enemy {

/// Plays one of the monsters' own sounds on the sound service's effects source, if the level
/// has a sound service.
void playSound(SoundClip clip);

/// Whether `other` is the unhurt player (a hurt one is tagged "Bleed" and matches no rule).
bool isPlayer(const SceneObject& other);
/// Whether `other` is one of the player's shots.
bool isShot(const SceneObject& other);
/// Whether `other` destroys monsters on contact.
bool isHuc(const SceneObject& other);
/// Whether `other` is a wall of the level.
bool isWall(const SceneObject& other);

/// What a monster looks up once at start: the level's player and its own animator and collider
/// (of the kind's collider type), each left unset where there is none. `M` is the monster
/// behaviour; its source includes the engine and the player.
template <class M, class P, class C>
void findParts(M& monster, Ref<P>& player, Ref<Animator>& animator, Ref<C>& collider) {
    player = monster.engine().template findFirst<P>();
    animator = monster.object().template get<Animator>();
    collider = monster.object().template get<C>();
}

/// A monster's own fields, as the shared rules see them for one call.
struct View {
    SceneObject& object;
    /// The dying flag; null for kinds that have none (the ball, the ambush monster).
    bool* isDie;
    /// Whether this monster's kill has been counted: set by its first death, never cleared.
    bool& killCounted;
    /// Own animator; may be null.
    Animator* animator;
    /// Own collider, the one the death turns into a trigger; may be null.
    Collider* collider;
    /// The player; null is tolerated.
    PlayerController* player;
    /// The level controller, for the bullet impact; null is tolerated.
    GameController* game;

    bool dying() const { return isDie && *isDie; }
};

/// Short rays straight up that find a player standing on the monster; up to three.
struct StompProbes {
    /// Ray origins, as offsets from the monster's world position.
    std::array<Vec2, 3> origins{};
    /// How many of the origins are cast, from the first; 0: the monster cannot be stomped.
    int count = 0;
    /// Length of each ray, world units.
    float length = 0;
    /// Whether a hurt player (IsBleed) is refused the stomp.
    bool refusesHurtPlayer = true;

    /// Whether any ray meets a collider on `layers`; triggers count.
    bool cast(PhysicsWorld& physics, Vec3 position, LayerMask layers) const;
    /// The same, from `monster`'s world position in its scene.
    bool cast(const SceneObject& monster, LayerMask layers) const;
    /// Whether a ray hit is a stomp: the monster is not dying and the player may stomp.
    bool stomps(bool hit, bool isDie, const PlayerController* player) const;
};

/// The usual probes: one unit above the monster at x, x − 0.5 and x + 0.5, 0.05 long.
inline constexpr StompProbes kStandardStomp{{{{0, 1}, {-0.5f, 1}, {0.5f, 1}}}, 3, 0.05f, true};
/// No probes: the monster cannot be stomped.
inline constexpr StompProbes kNoStomp{};

/// The stomp's bounce on the player; an unset player is tolerated.
void bounce(PlayerController* player);

/// How the side of a touched player's push is chosen.
enum class Knockback {
    /// +1 only when the y component of the monster's world rotation is exactly −1, else −1.
    FromRotation,
    /// Always +1.
    Right,
    /// −1 when the y component of the monster's world rotation is 0, else +1: away from a
    /// monster that turns to face the player.
    AwayFromFacing,
};

/// The push side, +1 right or −1 left, for a monster with world rotation `rotation`.
int knockbackDirection(Knockback knockback, Quat rotation);

/// What touching a monster does to the player, for solid contacts or for overlaps.
struct TouchRule {
    /// Whether touches of this kind do anything at all.
    bool applies = true;
    /// A dying monster ignores the touch.
    bool skippedWhileDying = false;
    /// The animator trigger "isAttack" fires at every touch, before anything else.
    bool firesAttack = false;
    /// An undying player kills the monster instead of being hurt.
    bool undyingKills = true;
    /// The player's body is stopped before the hurt.
    bool stopsPlayer = true;
    Knockback knockback = Knockback::FromRotation;
    /// The monster's own collider turns into a trigger for good just before the hurt, so the
    /// player passes through and later touches come as overlaps.
    bool ownColliderBecomesTrigger = false;
};

/// Touches that do nothing.
inline constexpr TouchRule kNoTouch{.applies = false};
/// A plain hurt: pushed to the right, not stopped, and an undying player is hurt too.
inline constexpr TouchRule kHurtOnly{
    .undyingKills = false, .stopsPlayer = false, .knockback = Knockback::Right};

/// What a touch came to.
enum class TouchOutcome {
    /// No player to act on.
    None,
    /// The player is undying: the caller runs its death routine.
    MonsterKilled,
    /// The player was hurt.
    PlayerHurt,
};

/// Applies `rule` to `player`, touched by the monster at `monster`; `ownCollider` and
/// `animator` may be null.
TouchOutcome touch(const TouchRule& rule, PlayerController* player, const Transform& monster,
                   Collider* ownCollider, Animator* animator = nullptr);

/// What a shot of the player does.
struct ShotRule {
    /// Whether shots kill it (and are consumed) at all.
    bool applies = true;
    /// The impact effect plays before the death routine runs, not after.
    bool impactFirst = false;
    /// The dying flag is set before anything else (for kinds whose death does not set it).
    bool marksDyingFirst = false;
};

/// Where a "Huc" object kills the monster.
struct HucRule {
    bool onContact = false;
    bool onOverlap = false;
};

/// How the monster's animator shows its death.
enum class DieAnimation { Bool, Trigger, None };

/// How one kind of monster dies.
struct DeathRule {
    /// The animator parameter "isDie": set as a bool, fired as a trigger, or left alone.
    DieAnimation animation = DieAnimation::Bool;
    /// The death sets the dying flag itself.
    bool marksDying = true;
    /// The monster's own collider turns into a trigger, so it falls through floors.
    bool colliderBecomesTrigger = true;
    /// A small hop, force (0, 50), before the fall.
    bool hops = true;
    /// Gravity scale of the fall.
    float gravityScale = 3;
    /// Seconds of game time from the death to the removal of the monster.
    float destroyDelay = 1.5f;
};

/// The usual death: bool "isDie", a trigger collider, a hop, gravity scale 3, gone 1.5 s later.
inline constexpr DeathRule kStandardDeath{};

/// Which of the shared rules a kind of monster follows, and with which values; one constant
/// per kind.
struct Contract {
    StompProbes stomp = kNoStomp;
    ShotRule shot{};
    HucRule huc{};
    TouchRule contactTouch = kNoTouch;
    TouchRule overlapTouch = kNoTouch;
    DeathRule death{};
};

/// The death routine: the kill is announced, the dying flag and the animator are set, the
/// collider turns into a trigger, the monster gets a body if it had none, hops and falls, and
/// is destroyed after the delay. It runs again for each further hit, but the saved kill count
/// rises once per monster: a repeat plays the kill sound alone.
void die(const View& monster, const DeathRule& rule);

/// Takes a shot out of the air: switched off, it goes back to the player's pool.
void consumeShot(SceneObject& shot);
/// The bullet impact effect at the monster; an unset level controller is tolerated.
void showImpact(GameController* game, const Transform& monster);

// The dispatch below is written once for every kind. `M` is a monster behaviour with
// `enemy::View view()` and `void Die()`.

/// The stomp test of one frame: casts the probes into `isRaycast`; on a stomp, marks the
/// monster dying, runs its death routine and bounces the player. True on a stomp.
template <class M>
bool stompTest(M& monster, const StompProbes& probes, LayerMask playerLayer, bool& isRaycast) {
    const View v = monster.view();
    isRaycast = probes.cast(v.object, playerLayer);
    if (!probes.stomps(isRaycast, v.dying(), v.player)) {
        return false;
    }
    if (v.isDie) {
        *v.isDie = true;
    }
    monster.Die();
    bounce(v.player);
    return true;
}

/// A touch by the player under `rule`: hurts it, or lets an undying player kill the monster.
template <class M>
void touchPlayer(M& monster, const TouchRule& rule) {
    const View v = monster.view();
    if (!rule.applies || (rule.skippedWhileDying && v.dying())) {
        return;
    }
    if (touch(rule, v.player, v.object.transform(), v.collider, v.animator) ==
        TouchOutcome::MonsterKilled) {
        monster.Die();
    }
}

/// The player's shot under `rule`: consumed, the monster dies, the impact plays.
template <class M>
void takeShot(M& monster, const ShotRule& rule, SceneObject& shot) {
    const View v = monster.view();
    if (rule.marksDyingFirst && v.isDie) {
        *v.isDie = true;
    }
    consumeShot(shot);
    if (rule.impactFirst) {
        showImpact(v.game, v.object.transform());
        monster.Die();
    } else {
        monster.Die();
        showImpact(v.game, v.object.transform());
    }
}

/// A solid contact: the touch rule for the player, then the "Huc" rule.
template <class M>
void onContact(M& monster, const Contract& c, SceneObject& other) {
    if (isPlayer(other)) {
        touchPlayer(monster, c.contactTouch);
    }
    if (c.huc.onContact && isHuc(other)) {
        monster.Die();
    }
}

/// A trigger overlap: the bullet rule, the "Huc" rule, then the touch rule for the player.
template <class M>
void onOverlap(M& monster, const Contract& c, SceneObject& other) {
    if (c.shot.applies && isShot(other)) {
        takeShot(monster, c.shot, other);
    }
    if (c.huc.onOverlap && isHuc(other)) {
        monster.Die();
    }
    if (isPlayer(other)) {
        touchPlayer(monster, c.overlapTouch);
    }
}

}  // namespace enemy
}  // namespace wildhop
