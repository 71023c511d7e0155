/*
 * Holds the steps the bosses share: the reaction to touch and shots, the flash of a hit, the fall
 * and the payout. A Profile carries what differs between bosses and a View carries the boss's own
 * objects and state. On defeat the bosses call fall first and then start payout, which runs over
 * many frames and ends by winning the level. Handles are tested at each use, since their objects
 * may be absent.
 */
#include "bosses/BossRules.h"

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameDataController.h"
#include "control/Layers.h"
#include "control/PrefKeys.h"
#include "control/Tags.h"
#include "enemies/EnemyRules.h"
#include "items/CoinItemController.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace wildhop::boss {

namespace {

constexpr float kFlashWait = 0.02f;  // seconds of each colour
constexpr int kFlashes = 5;
constexpr float kFallGravity = 3;
constexpr float kPayoutStepWait = 0.001f;  // in practice one frame
constexpr int kFlyingCoinOrder = 5;

void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) {
        o->setActive(shown);
    }
}

/// One coin sent from the coin box to the counter. The template itself goes onto the
/// "Control" sorting layer so that the copy draws over the level.
void sendFlyingCoin(Engine& engine, const Ref<SceneObject>& coinItem,
                    const Ref<SceneObject>& coinBox) {
    SceneObject* coin = coinItem.get();
    if (!coin) {
        return;
    }
    if (SpriteRenderer* sprite = coin->get<SpriteRenderer>()) {
        sprite->sortingLayer = kControlSortingLayer;
        sprite->sortingOrder = kFlyingCoinOrder;
    }
    const SceneObject* box = coinBox.get();
    // Without a coin box the coin starts at the world origin.
    const Vec3 at = box ? box->transform().position() : Vec3{};
    SceneObject& copy = engine.instantiate(*coin, at, Quat::identity());
    if (CoinItemController* flying = copy.get<CoinItemController>()) {
        flying->IsCollected(true);
    }
}

}  // namespace

bool isPlayer(const SceneObject& other) {
    return other.compareTag(kPlayerTag);
}

bool isShot(const SceneObject& other) {
    return other.compareTag(kBulletTag);
}

// Stops the other object before the player is hurt, so that its old velocity is gone when Bleed is
// called. The knockback direction comes from the boss's rotation, not from where the two met.
void touch(SceneObject& other, PlayerController* player, const SceneObject& boss) {
    if (PhysicsBody* body = other.get<PhysicsBody>()) {
        body->setVelocity({0, 0});
    }
    if (player) {
        player->Bleed(
            enemy::knockbackDirection(enemy::Knockback::FromRotation, boss.transform().rotation()));
    }
}

void showImpact(SceneObject& boss) {
    GameController::Instance(boss.engine())->BulletGun(boss.transform().position());
}

void setBleed(Animator& animator, bool on) {
    animator.setBool("isBleed", on);
}

// Waits once, then shows red five times with white between: ten waits of 0.02 s, about 0.2 s in
// all. The handles are read again after each wait because the sprite may be gone by then.
Routine flash(Ref<SpriteRenderer> sprite, Ref<Animator> bleed) {
    co_await wait(kFlashWait);
    for (int i = 1;; ++i) {
        if (SpriteRenderer* s = sprite.get()) {
            s->color = Color::red();
        }
        co_await wait(kFlashWait);
        if (SpriteRenderer* s = sprite.get()) {
            s->color = Color::white();
        }
        // Leaves after the last white without another wait, so the sprite ends white and isBleed
        // is cleared at once.
        if (i == kFlashes) {
            break;
        }
        co_await wait(kFlashWait);
    }
    if (Animator* a = bleed.get()) {
        setBleed(*a, false);
    }
}

void fall(const View& boss, const Profile& p) {
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlayerKillBoss();
    }
    if (Animator* a = boss.animator) {
        a->setBool("isDie", true);
        if (p.defeatEndsAttack) {
            a->setBool("isAttack", false);
        }
    }
    // A trigger no longer blocks other colliders, so the boss can drop through the floor.
    if (p.colliderBecomesTrigger && boss.collider) {
        boss.collider->setTrigger(true);
    }
    // The force and the gravity need a body, so a boss without one gets it here.
    PhysicsBody* body = boss.object.get<PhysicsBody>();
    if (!body) {
        body = &boss.object.add<PhysicsBody>();
    }
    body->addForce(p.deathForce);
    body->setGravityScale(kFallGravity);
    if (p.playerToHurtLayer && boss.player) {
        boss.player->object().setLayer(kPlayerHurtLayer);
    }
}

// Takes the view and profile by value because the callers pass temporaries, which would be gone
// after the first wait. Each step pays coinsPerStep, and lastStep is included: from i = 0 to a
// lastStep of 100 makes 101 steps.
Routine payout(View boss, Profile p, int i) {
    // The view's references outlive every wait: the routine ends with the boss's object.
    Engine& engine = boss.object.engine();
    for (;; ++i) {
        // Written before the first wait, so the defeat is recorded even if the payout is cut
        // short. Later steps write the same value.
        engine.prefs().setInt(bossKey(p.number), 1);
        setShown(boss.coinBox, true);
        co_await wait(kPayoutStepWait);
        GameDataController::Instance(engine)->AddCoin(p.coinsPerStep);
        if (i % kFlyingCoinEvery == 0) {
            sendFlyingCoin(engine, boss.coinItem, boss.coinBox);
        }
        // Tested after paying, so a start beyond lastStep still pays one step.
        if (i >= p.lastStep) {
            break;
        }
    }
    if (p.destroyedAtEnd) {
        engine.destroy(boss.object);
    }
    setShown(boss.coinBox, false);
    GameController::Instance(engine)->WinGame();
}

}  // namespace wildhop::boss
