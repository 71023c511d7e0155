// The chicken and its shot, the monkey and its banana, the flower and the tree.

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BananaControl.h"
#include "enemies/ChickenBulletController.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/EnemyScene.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/TreeMonsterController.h"
#include "mechanisms/RotateControl.h"

namespace wildhop {
namespace {

using namespace testing;

/// The chicken's shot: tag "ChickenBullet", a trigger and the flying behaviour.
SceneObject& chickenShot(Engine& e) {
    SceneObject& shot = e.createTemplate("ChickenBullet");
    shot.setTag("ChickenBullet");
    // Kinematic, so gravity does not bend its flight, and the trigger below reports a touch
    // without pushing the player physically.
    shot.add<PhysicsBody>().setKinematic(true);
    auto& c = shot.add<CircleCollider>();
    c.setRadius(0.1f);
    c.setTrigger(true);
    shot.add<ChickenBulletController>();
    return shot;
}

// A chicken at x 0 that starts out facing left, so a negative playerX is ahead of it and a
// positive one behind. The level is declared first and so exists before the chicken is added;
// limits, layer and bullet are set before the first frame runs.
struct ChickenLevel {
    ChickenLevel(Engine& e, float playerX)
        : level(e, {playerX, 0.96f, 0}),
          chicken(addMonsterObject(e, "Chicken", {0, 0.7f, 0}, Shape::Box, 0.2f)
                      .add<ChickenMonsterController>()) {
        chicken.minX = -3;
        chicken.maxX = 3;
        chicken.playerLayer = playerLayers();
        chicken.bullet = &chickenShot(e);
    }
    // Counts flying shots only: the template made in the constructor is not found by findAll,
    // which the expectation of 0 before the first shot relies on.
    int shots() const {
        return static_cast<int>(level.e.findAll<ChickenBulletController>().size());
    }
    Level level;
    ChickenMonsterController& chicken;
};

// Seen ahead: 0.3 s walking on, stopped, the shot 0.5 s after the stop, walking 1 s after it.
TEST(ChickenMonsterController, StopsToFireAShotAtAPlayerAhead) {
    Engine e;
    ChickenLevel s(e, -8);
    e.runFrame();
    const float x0 = s.chicken.transform().position().x;
    // The checks fall just before and after each change: at 0.25 s it still walks, at 0.35 s it
    // has stopped (0.3), at 0.85 s it has fired (0.3 + 0.5), and at 1.35 s it walks again (0.3 +
    // 1).
    runFor(e, 0.25f);
    EXPECT_TRUE(s.chicken.IsMove());
    EXPECT_LT(s.chicken.transform().position().x, x0 - 0.15f);
    runFor(e, 0.1f);
    EXPECT_FALSE(s.chicken.IsMove()) << "stopped to fire";
    EXPECT_TRUE(s.chicken.object().get<Animator>()->getBool("isFire"));
    EXPECT_EQ(s.shots(), 0);
    runFor(e, 0.5f);
    EXPECT_EQ(s.shots(), 1);
    EXPECT_EQ(timesPlayed(e, kClipEggShot), 1) << "with its sound";
    runFor(e, 0.5f);
    EXPECT_TRUE(s.chicken.IsMove());
    EXPECT_FALSE(s.chicken.object().get<Animator>()->getBool("isFire"));
}

TEST(ChickenMonsterController, APlayerBehindOrOutOfReachIsNotShotAt) {
    // 3 is behind the chicken; -11.5 is ahead but too far, while -8 in the test above is seen. The
    // 1 s run outlasts the 0.8 s a seen player would wait for the shot.
    for (float playerX : {3.0f, -11.5f}) {
        SCOPED_TRACE(playerX);
        Engine e;
        ChickenLevel s(e, playerX);
        runFor(e, 1);
        EXPECT_EQ(s.shots(), 0);
        EXPECT_TRUE(s.chicken.IsMove());
    }
}

// 0.1 units a frame along the chicken's facing; it hurts the player (pushed right) and is gone.
TEST(ChickenBulletController, FliesAlongItsLeftAndHurtsThePlayerItHits) {
    Engine e;
    Level level(e, {-6, 0.96f, 0});
    SceneObject& shot = e.instantiate(chickenShot(e), {0, 1, 0}, Quat::identity());
    // The Ref turns false once the object is destroyed, so it can be asked when the plain
    // reference no longer may be used.
    Ref<SceneObject> alive(shot);
    e.runFrames(10);
    // Ten frames at 0.1 take it from x 0 to -1; with the identity rotation its left is the
    // world's.
    EXPECT_NEAR(shot.transform().position().x, -1, 1e-3f);
    ASSERT_TRUE(runUntil(
        e, [&] { return level.game.Blood() < 3; }, 120));
    e.runFrame();
    EXPECT_FALSE(alive);
    e.runFrames(2);
    // The push goes to positive x, against the shot's flight.
    EXPECT_GT(level.body().velocity().x, 1);
}

TEST(ChickenBulletController, IsGoneAfterFiveSeconds) {
    Engine e;
    // At height 50 it meets nothing on its way, so only its age can end it; 4.9 s and 5.1 s lie on
    // either side of the limit.
    Ref<SceneObject> shot(e.instantiate(chickenShot(e), {0, 50, 0}, Quat::identity()));
    runFor(e, 4.9f);
    EXPECT_TRUE(shot);
    runFor(e, 0.2f);
    EXPECT_FALSE(shot);
}

/// The monkey's banana: a dynamic body, a solid collider, a spin and its behaviour.
SceneObject& bananaTemplate(Engine& e) {
    SceneObject& b = e.createTemplate("Banana");
    b.setLayer(kEnemyLayer);
    // Without gravity a banana keeps its height, so in the wall test it flies level at y 3 with
    // the velocity given to it.
    b.add<PhysicsBody>().setGravityScale(0);
    b.add<CircleCollider>().setRadius(0.2f);
    b.add<RotateControl>().isNormal = true;
    b.add<BananaControl>();
    return b;
}

// It turns to the player, throws at it, and throws again every 1.5 s.
TEST(MonkeyMonsterControl, FacesThePlayerAndThrowsEveryOneAndAHalfSeconds) {
    for (float playerX : {-8.0f, 8.0f}) {
        SCOPED_TRACE(playerX);
        Engine e;
        Level level(e, {playerX, 0.96f, 0});
        auto& monkey =
            addMonsterObject(e, "Monkey", {0, 3, 0}, Shape::Box).add<MonkeyMonsterControl>();
        monkey.banana = &bananaTemplate(e);
        e.runFrames(3);
        // Direction 1 means facing left, towards negative x, and -1 facing right.
        EXPECT_EQ(monkey.Direction(), playerX < 0 ? 1 : -1);
        const auto bananas = e.findAll<BananaControl>();
        // The first throw comes within three frames, without waiting out the 1.5 s interval.
        ASSERT_EQ(bananas.size(), 1u);
        EXPECT_EQ(bananas[0]->object().get<PhysicsBody>()->velocity().x > 0, playerX > 0)
            << "thrown towards the player";
        // Three frames are 0.05 s, so this reaches 1.5 s, just short of the second throw, and the
        // next 0.1 s passes it. The first banana must still be there for the count to be 2.
        runFor(e, 1.45f);
        EXPECT_EQ(e.findAll<BananaControl>().size(), 1u);
        runFor(e, 0.1f);
        EXPECT_EQ(e.findAll<BananaControl>().size(), 2u);
        EXPECT_EQ(timesPlayed(e, kClipBananaThrow), 2);
    }
}

// A wall takes its sting and its spin; it is gone 0.1 s later.
TEST(BananaControl, AWallStopsItsSpinAndItCanNoLongerHurt) {
    Engine e;
    Level level(e, {-10, 0.96f, 0});
    SceneObject& wall = addGround(e, {-2, 3}, {1, 4}, "Wall");
    wall.setTag("wall");
    SceneObject& banana = e.instantiate(bananaTemplate(e), {0, 3, 0}, Quat::identity());
    Ref<SceneObject> alive(banana);
    e.runFrame();
    banana.get<PhysicsBody>()->setVelocity({-10, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return !banana.get<BananaControl>()->IsActive(); }, 60));
    // The plain reference is still good here because the banana outlasts the hit by 0.1 s; after
    // the run below only the Ref may be asked.
    EXPECT_EQ(banana.get<RotateControl>(), nullptr);
    runFor(e, 0.12f);
    EXPECT_FALSE(alive);
}

TEST(FlowerEnemy, TurnsToThePlayerAndBitesPushingItAway) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        Engine e;
        Level level(e, {side * 5, 0.96f, 0});
        SceneObject& o = addMonsterObject(e, "Flower", {0, 0.5f, 0}, Shape::Box);
        o.add<FlowerEnemy>();
        e.runFrames(2);
        // y is a component of the rotation quaternion: 0 while the flower keeps its first facing,
        // to the left, and not 0 once it has turned round to the right.
        EXPECT_EQ(o.transform().rotation().y == 0, side < 0) << "faces the player";
        level.playerObject().transform().setPosition({side * 0.9f, 0.96f, 0});
        ASSERT_TRUE(runUntil(
            e, [&] { return level.game.Blood() < 3; }, 20));
        // Checked in the very frame that cost the blood, before further frames can clear the
        // trigger.
        EXPECT_TRUE(o.get<Animator>()->isTriggerSet("isAttack"));
        e.runFrames(2);
        EXPECT_EQ(level.body().velocity().x > 0, side > 0) << "pushed away";
    }
}

TEST(TreeMonsterController, FlipsEveryPointThreeSecondsAndPausesAtItsEnds) {
    Engine e;
    SceneObject& o = addMonsterObject(e, "Tree", {0, 1, 0}, Shape::Box, 0.45f, true, false);
    auto& tree = o.add<TreeMonsterController>();
    tree.minY = 1;
    tree.maxY = 1.5f;
    int flips = 0;
    // A flip mirrors the tree by negating its x scale, so each change of that value counts as one
    // flip.
    float sign = o.transform().localScale().x;
    float highest = 0;
    bool paused = false;
    for (int i = 0; i < 120; ++i) {
        e.runFrame();
        if (o.transform().localScale().x != sign) {
            ++flips;
            sign = o.transform().localScale().x;
        }
        highest = std::max(highest, o.transform().position().y);
        paused = paused || !tree.IsMove();
    }
    // 120 frames are 2 s. One frame of 1/60 s is 1/18 of 0.3 s, so a flip that comes a frame late
    // takes 0.317 s, which gives 6.3 flips; the tolerance accepts 6 or 7.
    EXPECT_NEAR(flips, 2 / 0.3f / (1 + 1.0f / 18), 1.01f) << "about every 0.3 s";
    EXPECT_NEAR(highest, 1.5f, 0.02f);
    EXPECT_TRUE(paused);
}

}  // namespace
}  // namespace wildhop
