// The rules the three bosses share: the hit rule, the flashing, the touch, the defeat and
// the payout, as tables across the bosses.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bosses/BossScene.h"

namespace wildhop {
namespace {

using namespace testing;

/// One boss placed in a small level, ready to be shot: at (0, 3), above the player.
struct BossCase {
    const char* name;
    int number;
    int coins;
    int flyingCoins;
    bool destroyedAtEnd;
    bool playerToHurtLayer;
    std::function<Behaviour&(Engine&, SceneObject&, Payout&)> add;
};

Behaviour& addBoss1(Engine&, SceneObject& o, Payout& p) {
    auto& b = o.add<Boss1>();
    b.coinBox = &p.coinBox;
    b.coinItem = &p.coinItem;
    return b;  // no waypoints: it stays where it is
}
Behaviour& addBoss2(Engine&, SceneObject& o, Payout& p) {
    auto& b = o.add<Boss2>();
    b.coinBox = &p.coinBox;
    b.coinItem = &p.coinItem;
    return b;
}
Behaviour& addBoss3(Engine&, SceneObject& o, Payout& p) {
    // Held in the air without gravity, so it neither walks off nor falls before it is shot.
    o.add<PhysicsBody>().setGravityScale(0);
    auto& b = o.add<Boss3>();
    b.coinBox = &p.coinBox;
    b.coinItem = &p.coinItem;
    b.timeChageState = 1000;
    return b;
}

const BossCase kBosses[] = {
    {"Boss1", 1, 101, 11, true, false, addBoss1},
    {"Boss2", 2, 301, 31, false, true, addBoss2},
    {"Boss3", 3, 303, 11, false, true, addBoss3},
};

struct Arena {
    Engine e;
    Level level{e, {-6, 1.01f, 0}};
    Payout payout = addPayout(e);
    SceneObject& boss;
    Behaviour& behaviour;
    explicit Arena(const BossCase& c)
        : boss(addBossObject(e, c.name, {0, 4, 0})), behaviour(c.add(e, boss, payout)) {
        e.runFrames(2);
    }
    void die() {
        if (auto* b = boss.get<Boss1>())
            return b->Die();
        if (auto* b = boss.get<Boss2>())
            return b->Die();
        boss.get<Boss3>()->Die();
    }
    int blood() {
        if (auto* b = boss.get<Boss1>())
            return b->blood;
        if (auto* b = boss.get<Boss2>())
            return b->blood;
        return boss.get<Boss3>()->blood;
    }
};

/// Runs frames until every shot in flight has hit (half a second at most).
void runShot(Engine& e, FlyingCoins* flying = nullptr) {
    for (int i = 0; i < 30 && !e.findAll<BulletController>().empty(); ++i) {
        e.runFrame();
        if (flying) {
            flying->look(e);
        }
    }
}
void runShot(Engine& e, FlyingCoins& flying) {
    runShot(e, &flying);
}

// The payout table: keys, coins, flying coins, the boss's object, the player's layer and
// one win, for each boss, also when shots keep coming after the defeat.
TEST(BossRules, PayoutTableAcrossTheBosses) {
    for (const BossCase& c : kBosses) {
        SCOPED_TRACE(c.name);
        Arena a(c);
        FlyingCoins flying;
        const int coinsBefore = a.e.prefs().getInt(kCoinKey, 0);
        for (int i = 0; i < 10; ++i) {
            shoot(a.level.pool, a.boss);
            runShot(a.e, flying);
        }
        EXPECT_LE(a.blood(), 0);
        EXPECT_EQ(a.e.prefs().getInt(bossKey(c.number)), 1) << "beaten from the first step";
        EXPECT_TRUE(a.payout.coinBox.activeSelf()) << "the coin box shows during the payout";
        EXPECT_EQ(a.level.player.object().layer(), c.playerToHurtLayer ? 10 : kPlayerLayer);
        // Five more shots and two more calls of the defeat while the payout runs: the boss
        // is down already, and stays down once.
        const uint32_t impacts = a.level.game.bulletGun->playCount();
        for (int i = 0; i < 5; ++i) {
            shoot(a.level.pool, a.boss);
            runShot(a.e, flying);
        }
        if (c.number != 3) {  // the third boss's fallen collider is a trigger, as are shots
            EXPECT_EQ(a.level.game.bulletGun->playCount(), impacts + 5) << "the shots hit";
        }
        a.die();
        a.die();
        for (int i = 0; i < 400 && !won(a.level.game); ++i) {
            a.e.runFrame();
            flying.look(a.e);
        }
        ASSERT_TRUE(won(a.level.game));
        a.e.runFrames(120);
        EXPECT_EQ(a.e.prefs().getInt(kCoinKey, 0) - coinsBefore, c.coins);
        EXPECT_EQ(flying.count(), c.flyingCoins);
        EXPECT_EQ(timesPlayed(a.e, kBossKillClip), 1) << "one defeat, one kill";
        EXPECT_EQ(a.e.prefs().getInt(kEnemyKilledKey, 0), 1);
        EXPECT_EQ(timesPlayed(a.e, kWinClip), 1) << "one win";
        EXPECT_FALSE(a.payout.coinBox.activeSelf());
        EXPECT_EQ(a.e.findByName(c.name) == nullptr, c.destroyedAtEnd);
        EXPECT_TRUE(a.payout.coinItem.get<SpriteRenderer>()->sortingLayer == "Control");
    }
}

// Only the player's shots hurt; nine leave a boss standing and the tenth brings it down.
TEST(BossRules, OnlyShotsHurtAndTheTenthDefeats) {
    for (const BossCase& c : kBosses) {
        SCOPED_TRACE(c.name);
        Arena a(c);
        SceneObject& stone = a.e.createObject("Stone");
        stone.setTag("Huc");
        stone.transform().setPosition(a.boss.transform().position());
        stone.add<PhysicsBody>().setKinematic(true);
        stone.add<CircleCollider>().setTrigger(true);
        a.e.runFrames(3);
        EXPECT_EQ(a.blood(), 10) << "a \"Huc\" object is no shot";
        for (int i = 0; i < 9; ++i) {
            SceneObject& shot = shoot(a.level.pool, a.boss);
            runShot(a.e);
            EXPECT_FALSE(shot.activeSelf()) << "the boss takes the shot out of the air";
        }
        EXPECT_EQ(a.blood(), 1);
        EXPECT_EQ(a.e.prefs().getInt(bossKey(c.number)), 0);
        EXPECT_EQ(a.level.game.bulletGun->playCount(), 9u) << "each shot shows its impact";
        shoot(a.level.pool, a.boss);
        runShot(a.e);
        EXPECT_EQ(a.e.prefs().getInt(bossKey(c.number)), 1);
        EXPECT_TRUE(a.boss.get<Animator>()->getBool("isDie"));
    }
}

// A hit flashes the sprite red five times in ten waits of 0.02 s and leaves it white; the first
// boss also shows its hurt pose meanwhile.
TEST(BossRules, AHitFlashesRedForAFifthOfASecond) {
    for (const BossCase& c : kBosses) {
        SCOPED_TRACE(c.name);
        Arena a(c);
        shoot(a.level.pool, a.boss);
        runShot(a.e);
        const Animator& animator = *a.boss.get<Animator>();
        EXPECT_EQ(animator.getBool("isBleed"), c.number == 1);
        const SpriteRenderer& sprite = *a.boss.get<SpriteRenderer>();
        int blinks = 0;
        bool red = false;
        const float hit = a.e.time().time();
        float lastWhite = hit;
        for (int i = 0; i < 30; ++i) {
            a.e.runFrame();
            const bool nowRed = sprite.color == Color::red();
            blinks += nowRed && !red ? 1 : 0;
            if (red && !nowRed) {
                lastWhite = a.e.time().time();
            }
            red = nowRed;
        }
        EXPECT_EQ(blinks, 5);
        // Ten waits of 0.02 s: a fifth of a second, or 20 frames at 60 a second, where each
        // wait lasts two frames.
        EXPECT_GE(lastWhite - hit, 0.2f);
        EXPECT_LE(lastWhite - hit, 21 * kFrame);
        EXPECT_EQ(sprite.color, Color::white());
        EXPECT_FALSE(animator.getBool("isBleed"));
    }
}

// A touch hurts the player even when it is invulnerable, pushes it left from an unturned
// boss, and does nothing to a player already hurt.
TEST(BossRules, TouchingABossHurtsEvenAnUndyingPlayer) {
    for (const BossCase& c : kBosses) {
        SCOPED_TRACE(c.name);
        Arena a(c);
        PlayerController& p = a.level.player;
        p.HasItem("ItemUnDying");
        ASSERT_TRUE(p.IsUnDying());
        const int lives = a.level.game.Blood();
        p.transform().setPosition({-1.2f, 4, 0});
        a.e.runFrames(2);
        EXPECT_EQ(a.level.game.Blood(), lives - 1);
        EXPECT_EQ(p.object().tag(), "Bleed");
        EXPECT_LT(a.level.body().velocity().x, 0) << "knocked back to the left";
        p.transform().setPosition({1.2f, 4, 0});
        a.e.runFrames(2);
        EXPECT_EQ(a.level.game.Blood(), lives - 1) << "a hurt player is not hurt again";
    }
}

}  // namespace
}  // namespace wildhop
