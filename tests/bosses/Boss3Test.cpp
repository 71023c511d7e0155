#include <gtest/gtest.h>

#include "bosses/BossScene.h"

namespace wildhop {
namespace {

using namespace testing;

/// The third boss on a floor between two walls at x −8 and 8, under a ceiling at y 12.
struct Boss3Arena {
    Engine e;
    Level level{e, {-20, 1.01f, 0}};
    Payout payout = addPayout(e);
    SceneObject& object = addBossObject(e, "Boss3", {0, 0.5f + 1.2f, 0}, {2, 2.4f});
    Boss3& boss;
    SceneObject& kind = e.createTemplate("Minion");

    Boss3Arena() : boss(object.add<Boss3>()) {
        object.add<PhysicsBody>().setFreezeRotation(true);
        for (float x : {-8.5f, 8.5f}) {
            SceneObject& wall = addGround(e, {x, 6}, {1, 12}, "Wall");
            wall.setTag("wall");
        }
        addGround(e, {0, 12.5f}, {18, 1}, "Ceiling");
        kind.setTag("Released");
        boss.enemy = &kind;
        boss.coinBox = &payout.coinBox;
        boss.coinItem = &payout.coinItem;
    }
    float x() const { return object.transform().position().x; }
    float y() const { return object.transform().position().y; }
    int released() const { return static_cast<int>(e.findAllWithTag("Released").size()); }
};

// It walks to its own left at 3 units a second and turns at every wall.
TEST(Boss3, WalksAtThreeUnitsASecondAndTurnsAtWalls) {
    Boss3Arena a;
    a.e.runFrames(10);
    const float x0 = a.x();
    runFor(a.e, 1);
    EXPECT_NEAR(x0 - a.x(), 3, 0.15f);
    float left = a.x();
    for (int i = 0; i < 60 * 3; ++i) {
        a.e.runFrame();
        left = std::min(left, a.x());
    }
    EXPECT_NEAR(left, -8 + 1, 0.2f) << "it reaches the wall";
    EXPECT_GT(a.x(), left + 1) << "and walks back";
}

// After 5 s it releases a monster at its place, stands for 0.3 s, then climbs at 14 units
// a second for 7 to 14 s, immune; then it walks again and shots hurt it once more.
TEST(Boss3, ReleasesStandsAndClimbsImmune) {
    Boss3Arena a;
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.boss.IsStartSpecial(); }, 60 * 6));
    EXPECT_NEAR(a.e.time().time(), 5, 2 * kFrame);
    EXPECT_EQ(a.released(), 1);
    const Animator& animator = *a.object.get<Animator>();
    EXPECT_TRUE(animator.getBool("isStartSpecial"));
    EXPECT_FALSE(animator.getBool("isNormal"));
    const float standX = a.x();
    runFor(a.e, 0.25f);
    EXPECT_NEAR(a.x(), standX, 0.01f) << "it stands";
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.boss.IsSpecial(); }, 10));
    EXPECT_TRUE(animator.getBool("isInSpecial"));
    const float climbY = a.y();
    runFor(a.e, 0.2f);
    EXPECT_GT(a.y() - climbY, 2) << "climbing about 14 units a second";
    const float specialFrom = a.e.time().time();
    // A shot in the special phase is spent and costs nothing.
    SceneObject& shot = shoot(a.level.pool, a.object);
    a.e.runFrames(5);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(a.boss.blood, 10);
    EXPECT_EQ(a.object.get<SpriteRenderer>()->color, Color::white()) << "no flashing";
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.boss.IsNormal(); }, 60 * 15));
    const float lasted = a.e.time().time() - specialFrom;
    EXPECT_GE(lasted, 7 - 0.3f);
    EXPECT_LE(lasted, 14 + 0.1f);
    EXPECT_TRUE(animator.getBool("isNormal"));
    EXPECT_GE(a.boss.timeChageState, 7);
    EXPECT_LE(a.boss.timeChageState, 10);
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.y() < 2; }, 60 * 5))
        << "it lands";
    shoot(a.level.pool, a.object);
    a.e.runFrames(5);
    EXPECT_EQ(a.boss.blood, 9) << "walking, it is hurt again";
}

// A wall met while climbing turns it, so its drift reverses on the way up.
TEST(Boss3, AWallMetWhileClimbingReversesTheDrift) {
    Boss3Arena a;
    a.boss.timeChageState = 0.5f;
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.boss.IsSpecial(); }, 60 * 2));
    // Drifting left at 3.5 units a second from near x 0, it meets the wall at x −8.
    float leftmost = a.x();
    bool reversed = false;
    for (int i = 0; i < 60 * 5 && a.boss.IsSpecial(); ++i) {
        a.e.runFrame();
        leftmost = std::min(leftmost, a.x());
        reversed = reversed || a.x() > leftmost + 0.5f;
    }
    EXPECT_LT(leftmost, -5.5f);
    EXPECT_TRUE(reversed) << "it drifts back to the right after the wall";
}

// Defeated, its collider is a trigger and it leaps and falls through the floor; the player
// goes onto the hurt layer.
TEST(Boss3, FallsThroughTheFloorWhenDefeated) {
    Boss3Arena a;
    a.e.runFrames(5);
    a.boss.Die();
    EXPECT_TRUE(a.object.get<BoxCollider>()->isTrigger());
    EXPECT_EQ(a.level.player.object().layer(), 10);
    const float y0 = a.y();
    runFor(a.e, 2);
    EXPECT_LT(a.y(), y0 - 2) << "through the floor";
    EXPECT_TRUE(a.boss.IsNormal()) << "the flags keep their values";
}

}  // namespace
}  // namespace wildhop
