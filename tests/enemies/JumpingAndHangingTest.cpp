// The frog's leap cycle, the spider's run on its thread, and the ambush monster's zone.

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/EnemyScene.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/SpiderMonsterController.h"
#include "platform/render/LineRenderer.h"

namespace wildhop {
namespace {

using namespace testing;

// A level with the player parked at x = −20, clear of the frog's range in these tests. The level
// is declared before the frog, so it is built first.
struct FrogLevel {
    FrogLevel(Engine& e, float x, float minX, float maxX)
        : level(e, {-20, 0.96f, 0}),
          frog(addMonsterObject(e, "Frog", {x, 0.5f, 0}, Shape::Box, 0.3f)
                   .add<FrogMonsterController>()) {
        // addMonsterObject leaves gravity at 0; without this the frog would not come down from its
        // leap.
        frog.object().get<PhysicsBody>()->setGravityScale(1);
        frog.minX = minX;
        frog.maxX = maxX;
        frog.playerLayer = playerLayers();
    }
    // The animator's "isJump" flag stands for the crouch here; it has to be false again once the
    // frog has landed.
    bool crouching() const { return frog.object().get<Animator>()->getBool("isJump"); }
    float x() const { return frog.transform().position().x; }
    Level level;
    FrogMonsterController& frog;
};

// 2.7 s at rest, 0.9 s crouched, then the leap (to the left first) and 1.5 s to land: 5.1 s.
TEST(FrogMonsterController, RestsCrouchesLeapsAndLandsInFivePointOneSeconds) {
    Engine e;
    FrogLevel s(e, 0, -10, 10);
    e.runFrame();
    // The waits add up to checkpoints just beside each change: 2.65 and 2.75 s around the crouch
    // at 2.7, then 3.55 and 3.75 s around the leap at 3.6.
    runFor(e, 2.65f);
    EXPECT_FALSE(s.crouching());
    EXPECT_NEAR(s.x(), 0, 0.01f);
    runFor(e, 0.1f);
    EXPECT_TRUE(s.crouching());
    runFor(e, 0.8f);
    EXPECT_TRUE(s.crouching());
    EXPECT_NEAR(s.x(), 0, 0.01f);
    runFor(e, 0.2f);
    EXPECT_LT(s.x(), -0.1f) << "leapt left";
    // Now at 5.15 s, just past the landing at 5.1. The 2.5 s that follow end at 7.65 s, before the
    // next crouch at 7.8.
    runFor(e, 1.4f);
    EXPECT_FALSE(s.crouching()) << "landed";
    const float landed = s.x();
    runFor(e, 2.5f);
    EXPECT_NEAR(s.x(), landed, 0.05f) << "resting again";
}

// On an end at the start of a cycle it turns: the next leap goes the other way, and the
// scale flips (forcing y and z to 1).
TEST(FrogMonsterController, TurnsAtTheEndsOfItsRangeAtTheStartOfACycle) {
    Engine e;
    // The frog starts exactly on minX, so its very first cycle has to turn it.
    FrogLevel s(e, -2, -2, 5);
    // A y scale other than 1 makes the forced reset visible.
    s.frog.transform().setLocalScale({1, 1.2f, 1});
    e.runFrame();
    EXPECT_EQ(s.frog.Direction(), 1);
    EXPECT_EQ(s.frog.transform().localScale().x, -1);
    EXPECT_EQ(s.frog.transform().localScale().y, 1);
    // The leap comes after 2.7 + 0.9 = 3.6 s, which leaves about 0.2 s of flight to the right.
    runFor(e, 3.8f);
    EXPECT_GT(s.x(), -1.9f) << "leapt right";
}

TEST(FrogMonsterController, AHurtPlayerStillStompsIt) {
    Engine e;
    // With both player layers passing through enemies, no contact can hurt the player or kill the
    // frog, so the stomp probes alone decide.
    e.physics().setLayersCollide(kPlayerLayer, kEnemyLayer, false);
    e.physics().setLayersCollide(kHurtPlayerLayer, kEnemyLayer, false);
    FrogLevel s(e, 0, -10, 10);
    // The probes must also see the layer the player has while hurt. The mushroom refuses a stomp
    // in the same setup.
    s.frog.playerLayer = {LayerMask::of(kPlayerLayer).bits | LayerMask::of(kHurtPlayerLayer).bits};
    e.runFrame();
    s.level.player.Bleed(-1);
    s.level.body().setGravityScale(0);
    // The frog's position is at y = 0.5, so the player's centre is 1.47 above it. Gravity is off
    // and the velocity cleared so that it stays there for the tested frame.
    s.level.playerObject().transform().setPosition({0, 0.5f + 1.02f + 0.45f, 0});
    s.level.body().setVelocity({0, 0});
    e.runFrame();
    EXPECT_EQ(kills(e), 1);
}

// A spider without a body, starting on its lower end at y = 2, with the thread's anchor at y = 6.
// Its movement between 2 and 4 therefore owes nothing to physics.
struct SpiderLevel {
    explicit SpiderLevel(Engine& e)
        : level(e, {-20, 0.96f, 0}),
          spider(addMonsterObject(e, "Spider", {0, 2, 0}, Shape::Box, 0.3f, false, false)
                     .add<SpiderMonsterController>()) {
        SceneObject& anchor = e.createObject("Anchor");
        anchor.transform().setPosition({0, 6, 0});
        spider.posLine = &anchor;
        spider.minY = 2;
        spider.maxY = 4;
        spider.playerLayer = playerLayers();
    }
    float y() const { return spider.transform().position().y; }
    Level level;
    SpiderMonsterController& spider;
};

// 5 units a second between its heights, with a 1 s pause at each end; its thread runs from the
// anchor to 0.2 above it.
TEST(SpiderMonsterController, RunsUpAndDownOnItsThreadPausingOneSecondAtEachEnd) {
    Engine e;
    SpiderLevel s(e);
    e.runFrame();
    EXPECT_NEAR(s.y(), 2 + 5 * kFrame, 1e-3f) << "moving up at once";
    // The scene gives the spider no child, so child 0 is the thread it made itself. The null check
    // lets a missing thread fail the assertion below instead of crashing.
    SceneObject* thread =
        s.spider.transform().child(0) ? &s.spider.transform().child(0)->object() : nullptr;
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->name(), "Line");
    EXPECT_EQ(thread->tag(), "Line");
    const LineRenderer* line = thread->get<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->sortingLayer, "Control");
    // The 2 units from 2 to 4 take 0.4 s at 5 units a second, so this ends shortly after the pause
    // has begun.
    runFor(e, 0.45f);
    ASSERT_NEAR(s.y(), 4, 1e-3f);
    EXPECT_FALSE(s.spider.IsMove());
    EXPECT_NEAR(line->positions[0].y, 6, 1e-4f);
    EXPECT_NEAR(line->positions[1].y, 4.2f, 0.01f);
    // Still inside the 1 s pause; the next 0.2 s run past its end and leave roughly 0.15 s of
    // descent, about 0.75 units.
    runFor(e, 0.9f);
    EXPECT_NEAR(s.y(), 4, 1e-3f) << "paused";
    runFor(e, 0.2f);
    EXPECT_LT(s.y(), 3.9f) << "on its way down";
}

TEST(SpiderMonsterController, ItsThreadGoesWithItsDeath) {
    Engine e;
    SpiderLevel s(e);
    e.runFrames(2);
    // The reference is taken while the thread exists and tests false once the object is destroyed.
    Ref<SceneObject> thread(s.spider.transform().child(0)->object());
    // The collider has half size 0.3 and rests on the position, so this is its centre.
    shootAt(s.level.pool, s.spider.transform().position() + Vec3(0, 0.3f, 0));
    e.runFrames(3);
    ASSERT_EQ(kills(e), 1);
    EXPECT_FALSE(thread);
    // The spider started with no body, so this one was added by its death.
    EXPECT_FLOAT_EQ(s.spider.object().get<PhysicsBody>()->gravityScale(), 5);
    runFor(e, 0.5f);
    EXPECT_LT(s.y(), 1.5f) << "falls below its range";
}

// A switched-off monster at x = 10 and a separate trigger zone covering x from −5.5 to −4.5. The
// player starts at −10, outside the zone, and the zone holds the monster's object so that it can
// switch it on.
struct AmbushLevel {
    explicit AmbushLevel(Engine& e)
        : level(e, {-10, 0.96f, 0}),
          monster(addMonsterObject(e, "Ambush", {10, 0.5f, 0}, Shape::Box, 0.45f, true)
                      .add<AmazingMonster>()) {
        // Done before any frame runs, so the monster does not start its rush early.
        monster.object().setActive(false);
        SceneObject& zone = e.createObject("AmbushZone");
        zone.transform().setPosition({-5, 1, 0});
        auto& box = zone.add<BoxCollider>();
        box.setSize({1, 4});
        box.setTrigger(true);
        zone.add<ActiveAmazingMonster>().amazingMonster = &monster.object();
    }
    Level level;
    AmazingMonster& monster;
};

// It waits until the player walks into its zone, then rushes left 0.25 units a frame.
TEST(AmazingMonster, ItsZoneSwitchesItOnAndItRushesAQuarterUnitAFrame) {
    Engine e;
    AmbushLevel s(e);
    s.level.body().setGravityScale(0);
    e.runFrames(5);
    EXPECT_FALSE(s.monster.object().activeSelf());
    // Placed straight into the zone; the frames after it let physics report the overlap.
    s.level.playerObject().transform().setPosition({-5, 0.96f, 0});
    e.runFrames(2);
    ASSERT_TRUE(s.monster.object().activeSelf());
    EXPECT_EQ(timesPlayed(e, kClipAmbushRoar), 1) << "it roars as it wakes";
    const float x0 = s.monster.transform().position().x;
    // Four frames at 0.25 make exactly 1 unit, measured from a position taken after it woke.
    e.runFrames(4);
    EXPECT_NEAR(x0 - s.monster.transform().position().x, 1, 1e-4f);
}

// Shots pass it by; an unhurt player is hurt, an undying one kills it and it stops.
TEST(AmazingMonster, OnlyAnUndyingPlayerKillsIt) {
    Engine e;
    AmbushLevel s(e);
    s.level.body().setGravityScale(0);
    // Switched on directly, since the zone is not under test here.
    s.monster.object().setActive(true);
    e.runFrame();
    s.monster.transform().setPosition({0, 0.5f, 0});
    // At the height of the collider's centre, 0.5 + 0.45. After one 0.25 step left the monster
    // still spans x from −0.7 to 0.2, so the shot at 0 does overlap it.
    SceneObject& shot = shootAt(s.level.pool, {0, 0.95f, 0});
    e.runFrame();
    EXPECT_TRUE(shot.activeSelf()) << "passes through";
    EXPECT_EQ(kills(e), 0);
    s.level.player.HasItem("ItemUnDying");
    // In the path of the monster, which is rushing left from about −0.25.
    s.level.playerObject().transform().setPosition({-0.5f, 0.96f, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return kills(e) == 1; }, 10));
    EXPECT_EQ(s.monster.Speed(), 0);
    // Full blood shows that the touch that killed the monster did not hurt the player.
    EXPECT_EQ(s.level.game.Blood(), 3);
    EXPECT_FLOAT_EQ(s.monster.object().get<PhysicsBody>()->gravityScale(), 3);
}

}  // namespace
}  // namespace wildhop
