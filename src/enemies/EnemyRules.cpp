/*
 * Carries out the reactions that monsters share: upward probes that detect a stomp, the effect of
 * a touch on the player, and the death sequence. The dispatch templates in the header call these
 * functions with a View of the monster's own fields, so the only state changed here belongs to the
 * monster, the player or the services. touch() only reports that an undying player wins; the
 * caller then runs the monster's Die(), which leads back to die().
 */
#include "enemies/EnemyRules.h"

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/SoundClips.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

namespace wildhop::enemy {

namespace {

constexpr Vec2 kUp{0, 1};
constexpr Vec2 kHopForce{0, 50};

// Plays one of the sound service's clips on its effects source, which its mute silences.
void playOnEffects(AudioController& audio, SoundClip clip) {
    // The clip value doubles as an index into the service's list; a missing source or an index
    // past the end plays nothing.
    AudioSource* source = audio.sound.get();
    if (source && clip < audio.listAudioClip.size()) {
        source->playOneShot(audio.listAudioClip[clip]);
    }
}

// A monster hit again while dying still sounds the hit, but the kill was counted already.
// The sound service offers the sound only together with the count.
void playKillSoundOnly(AudioController& audio) {
    playOnEffects(audio, kClipKill);
}

// killCounted refers to the monster's own field, so the mark outlasts this call. With no sound
// service it stays unset, since nothing was counted.
void announceKill(bool& killCounted) {
    AudioController* audio = AudioController::Instance();
    if (!audio) {
        return;
    }
    if (killCounted) {
        playKillSoundOnly(*audio);
        return;
    }
    killCounted = true;
    audio->PlayerKillBoss();
}

}  // namespace

void playSound(SoundClip clip) {
    if (AudioController* audio = AudioController::Instance()) {
        playOnEffects(*audio, clip);
    }
}

bool isPlayer(const SceneObject& other) {
    return other.compareTag(kPlayerTag);
}

bool isShot(const SceneObject& other) {
    return other.compareTag(kBulletTag);
}

bool isHuc(const SceneObject& other) {
    return other.compareTag(kHucTag);
}

bool isWall(const SceneObject& other) {
    return other.compareTag(kWallTag);
}

bool StompProbes::cast(PhysicsWorld& physics, Vec3 position, LayerMask layers) const {
    bool hit = false;
    // Bounded by both count and the array size. With the standard probes, a monster at (2, 5)
    // casts from (2, 6), (1.5, 6) and (2.5, 6), each up to y 6.05.
    for (int i = 0; i < count && i < static_cast<int>(origins.size()); ++i) {
        if (physics.probe(position.xy() + origins[i], kUp, length, layers)) {
            hit = true;
        }
    }
    return hit;
}

bool StompProbes::cast(const SceneObject& monster, LayerMask layers) const {
    return cast(monster.engine().physics(), monster.transform().position(), layers);
}

bool StompProbes::stomps(bool hit, bool isDie, const PlayerController* player) const {
    if (!hit || isDie) {
        return false;
    }
    // An unset player does not refuse the stomp: the monster still dies, and bounce() skips the
    // missing player.
    return !(refusesHurtPlayer && player && player->IsBleed());
}

void bounce(PlayerController* player) {
    if (player) {
        player->KillBoss();
    }
}

// rotation.y is a quaternion component, not an angle. For a turn by a about the vertical axis it
// is sin(a/2): 0 when unturned, 1 at 180 degrees, -1 at 540. AwayFromFacing therefore gives -1
// unturned and 1 after a half turn.
int knockbackDirection(Knockback knockback, Quat rotation) {
    switch (knockback) {
        case Knockback::FromRotation:
            // Exactly −1 only after 3, 7, 11, ... half turns; the other facings give −1.
            return rotation.y == -1.0f ? 1 : -1;
        case Knockback::Right:
            return 1;
        case Knockback::AwayFromFacing:
            return rotation.y == 0.0f ? -1 : 1;
    }
    return 1;
}

TouchOutcome touch(const TouchRule& rule, PlayerController* player, const Transform& monster,
                   Collider* ownCollider, Animator* animator) {
    if (rule.firesAttack && animator) {
        animator->setTrigger("isAttack");
    }
    if (!player) {
        return TouchOutcome::None;
    }
    // Checked before anything is done to the player or the collider, so an undying player keeps
    // its speed and the monster stays solid until its death routine runs.
    if (rule.undyingKills && player->IsUnDying()) {
        return TouchOutcome::MonsterKilled;
    }
    if (rule.stopsPlayer) {
        if (PhysicsBody* body = player->object().get<PhysicsBody>()) {
            // Must come before Bleed, as stopping the body afterwards would cancel a push given
            // there.
            body->setVelocity({0, 0});
        }
    }
    const int direction = knockbackDirection(rule.knockback, monster.rotation());
    if (rule.ownColliderBecomesTrigger && ownCollider) {
        ownCollider->setTrigger(true);
    }
    player->Bleed(direction);
    return TouchOutcome::PlayerHurt;
}

// Can run several times for one monster, since it stays in the scene until the delay ends. Each
// run may hop again, but the count is guarded by killCounted.
void die(const View& monster, const DeathRule& rule) {
    announceKill(monster.killCounted);
    if (rule.marksDying && monster.isDie) {
        *monster.isDie = true;
    }
    if (Animator* animator = monster.animator) {
        if (rule.animation == DieAnimation::Bool) {
            animator->setBool("isDie", true);
        } else if (rule.animation == DieAnimation::Trigger) {
            animator->setTrigger("isDie");
        }
    }
    if (rule.colliderBecomesTrigger && monster.collider) {
        monster.collider->setTrigger(true);
    }
    SceneObject& object = monster.object;
    // The hop and the fall need a physics body, so a monster moved purely by its transform gets
    // one here.
    PhysicsBody* body = object.get<PhysicsBody>();
    if (!body) {
        body = &object.add<PhysicsBody>();
    }
    if (rule.hops) {
        body->addForce(kHopForce);
    }
    body->setGravityScale(rule.gravityScale);
    // The delay also keeps the monster's transform usable after Die(), which takeShot relies on
    // when it shows the impact last.
    object.engine().destroy(object, rule.destroyDelay);
}

void consumeShot(SceneObject& shot) {
    shot.setActive(false);
}

void showImpact(GameController* game, const Transform& monster) {
    if (game) {
        game->BulletGun(monster.position());
    }
}

}  // namespace wildhop::enemy
