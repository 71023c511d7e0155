/*
 * Puts a RollEnemyControl on open ground and checks how it sees the player, winds up, rolls, walks
 * and turns at a wall. RollerLevel wires the roller to a test level and runs one frame, so a
 * player placed ahead (negative x) has already been seen when a test body starts.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyScene.h"
#include "enemies/RollEnemyControl.h"

namespace wildhop {
namespace {

using namespace testing;

constexpr Vec3 kAt{0, 0.6f, 0};  // hovering a little, so its look-ahead meets a standing player

// The level is declared before the roller and so is built first; playerLayer is set before the
// frame that makes the roller look.
struct RollerLevel {
    explicit RollerLevel(Engine& e, Vec3 playerAt)
        : level(e, playerAt),
          roller(addMonsterObject(e, "Roller", kAt, Shape::Circle).add<RollEnemyControl>()) {
        roller.playerLayer = playerLayers();
        e.runFrame();
    }
    float x() const { return roller.transform().position().x; }
    Level level;
    RollEnemyControl& roller;
};

// Seen 4 units ahead: 0.3 s standing, then 3 s at 7 units a second, then walking again.
TEST(RollEnemyControl, WindsUpThenRollsForThreeSecondsAtSevenUnitsASecond) {
    Engine e;
    e.physics().setLayersCollide(kPlayerLayer, kEnemyLayer, false);  // it rolls through
    RollerLevel s(e, {-4, 1.01f, 0});
    s.level.body().setGravityScale(0);
    ASSERT_TRUE(s.roller.isStartSpecial) << "the player ahead was seen at once";
    const float x0 = s.x();
    runFor(e, 0.25f);
    EXPECT_NEAR(s.x(), x0, 1e-4f) << "stands still while winding up";
    runFor(e, 0.1f);
    ASSERT_TRUE(s.roller.isSpecial);
    // If the player stayed ahead, the roller could see it again after the roll and the walking
    // speed below could not be measured.
    s.level.playerObject().transform().setPosition({30, 1.01f, 0});  // out of sight behind
    const float x1 = s.x();
    runFor(e, 1);
    EXPECT_NEAR(x1 - s.x(), 7, 0.2f);
    // 0.25 + 0.1 + 1 + 2 is 3.35 s, just past the 0.3 s wind-up and the 3 s roll.
    runFor(e, 2.0f);
    EXPECT_TRUE(s.roller.isNormal) << "walking again after 3 s";
    const float x2 = s.x();
    runFor(e, 1);
    EXPECT_NEAR(x2 - s.x(), 3, 0.1f);
}

TEST(RollEnemyControl, APlayerBehindItIsNotSeen) {
    Engine e;
    RollerLevel s(e, {3, 1.01f, 0});
    e.runFrames(10);
    EXPECT_TRUE(s.roller.isNormal);
    EXPECT_FALSE(s.roller.isStartSpecial);
}

TEST(RollEnemyControl, AWallTurnsItBack) {
    Engine e;
    RollerLevel s(e, {-30, 1.01f, 0});
    SceneObject& wall = addGround(e, {-3, 2}, {1, 3}, "Wall");
    wall.setTag("wall");
    ASSERT_EQ(s.roller.Direction(), 1);
    ASSERT_TRUE(runUntil(
        e, [&] { return s.roller.Direction() == -1; }, 120));
    e.runFrames(30);
    EXPECT_GT(s.x(), -2.2f) << "walks away from the wall";
    // Its own left now points to positive x, so the body has turned along with Direction().
    EXPECT_GT(s.roller.transform().rotation().rotate(Vec3::left()).x, 0.9f);
}

TEST(RollEnemyControl, OnlyAWalkingRollerCanBeStomped) {
    Engine e;
    e.physics().setLayersCollide(kPlayerLayer, kEnemyLayer, false);
    RollerLevel s(e, {-4, 1.01f, 0});
    s.level.body().setGravityScale(0);
    ASSERT_TRUE(s.roller.isStartSpecial);
    s.level.playerObject().transform().setPosition({s.x(), kAt.y + 1.52f, 0});
    e.runFrames(3);
    EXPECT_EQ(kills(e), 0) << "winding up";
}

}  // namespace
}  // namespace wildhop
