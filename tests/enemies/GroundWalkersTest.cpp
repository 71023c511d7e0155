// The mud monster and the ball: where they move, not how they die (see EnemyContractTest).

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BallMonsterController.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/EnemyScene.h"
#include "enemies/MudMonsterController.h"

namespace wildhop {
namespace {

using namespace testing;

// A crawler placed on the bottom edge goes around its rectangle clockwise for ever: left along
// the bottom, up the left side, right along the top and down the right side.
TEST(MudMonsterController, CrawlsAroundItsRectangleClockwise) {
    Engine e;
    SceneObject& parent = e.createObject("Rock");
    parent.transform().setPosition({10, 10, 0});
    SceneObject& o = addMonsterObject(e, "Mud", {10.5f, 10, 0}, Shape::Box, 0.2f, true, false);
    o.transform().setParent(&parent.transform());
    auto& mud = o.add<MudMonsterController>();
    mud.isNormal = false;
    mud.minX = 0;
    mud.maxX = 1;
    mud.minY = 0;
    mud.maxY = 1;
    struct Corner {
        float x, y;
    };
    const Corner order[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int next = 0;
    for (int i = 0; i < 60 * 6 && next < 5; ++i) {
        e.runFrame();
        const Vec3 p = o.transform().localPosition();
        ASSERT_GE(p.x, -0.02f);
        ASSERT_LE(p.x, 1.02f);
        ASSERT_GE(p.y, -0.02f);
        ASSERT_LE(p.y, 1.02f);
        const bool onEdge = std::fabs(p.x) < 0.02f || std::fabs(p.x - 1) < 0.02f ||
                            std::fabs(p.y) < 0.02f || std::fabs(p.y - 1) < 0.02f;
        ASSERT_TRUE(onEdge) << "frame " << i;
        if (std::fabs(p.x - order[next].x) < 0.02f && std::fabs(p.y - order[next].y) < 0.02f) {
            ++next;
        }
    }
    EXPECT_EQ(next, 5) << "0.8 units a second: once around in 5 s";
}

TEST(MudMonsterController, AWalkerWithNoSpeedWalksAtPointEight) {
    Engine e;
    SceneObject& o = addMonsterObject(e, "Mud", {0, 0.5f, 0}, Shape::Box, 0.45f, true, false);
    auto& mud = o.add<MudMonsterController>();
    mud.minX = -5;
    mud.maxX = 5;
    e.runFrame();
    const float x0 = o.transform().position().x;
    runFor(e, 1);
    EXPECT_NEAR(x0 - o.transform().position().x, 0.8f, 0.02f);
}

// The ball pulses between scale 0.7 and 1 by 0.015 a frame while it moves up and down.
TEST(BallMonsterController, PulsesAndMovesBetweenItsHeights) {
    Engine e;
    SceneObject& o = addMonsterObject(e, "Ball", {0, 1, 0}, Shape::Box, 0.45f, true, false);
    auto& ball = o.add<BallMonsterController>();
    ball.minY = 1;
    ball.maxY = 2;
    ball.speed = 0.05f;
    float smallest = 2, largest = 0, lowest = 9, highest = -9;
    for (int i = 0; i < 120; ++i) {
        e.runFrame();
        smallest = std::min(smallest, o.transform().localScale().x);
        largest = std::max(largest, o.transform().localScale().x);
        lowest = std::min(lowest, o.transform().position().y);
        highest = std::max(highest, o.transform().position().y);
    }
    EXPECT_NEAR(smallest, 0.7f, 0.016f);
    EXPECT_NEAR(largest, 1.0f, 0.016f);
    EXPECT_NEAR(lowest, 1, 0.06f);
    EXPECT_NEAR(highest, 2, 0.06f);
}

// A shot ball has no dying flag: it falls under gravity 5 and keeps pulsing on the way down.
TEST(BallMonsterController, AShotBallFallsAndKeepsPulsing) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    SceneObject& o = addMonsterObject(e, "Ball", {0, 3, 0}, Shape::Box, 0.45f, true, false);
    auto& ball = o.add<BallMonsterController>();
    ball.minY = 3;
    ball.maxY = 4;
    ball.speed = 0.01f;
    e.runFrames(2);
    shootAt(level.pool, o.transform().position() + Vec3(0, 0.45f, 0));
    e.runFrames(3);
    ASSERT_EQ(kills(e), 1);
    EXPECT_FLOAT_EQ(o.get<PhysicsBody>()->gravityScale(), 5);
    const float scale = o.transform().localScale().x;
    e.runFrames(30);
    EXPECT_LT(o.transform().position().y, 2) << "the clamp no longer holds it";
    EXPECT_NE(o.transform().localScale().x, scale);
}

TEST(BuleMushroomMonster, ADyingBlueMushroomIsNotHeldToItsRange) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    SceneObject& o = addMonsterObject(e, "Blue", {0, 0.5f, 0}, Shape::Circle);
    auto& m = o.add<BuleMushroomMonster>();
    m.minX = -1;
    m.maxX = 1;
    e.runFrames(2);
    shootAt(level.pool, o.transform().position() + Vec3(0, 0.45f, 0));
    e.runFrames(2);
    ASSERT_EQ(kills(e), 1);
    o.get<PhysicsBody>()->setVelocity({20, 0});
    e.runFrames(10);
    EXPECT_GT(o.transform().position().x, 1.5f);
}

}  // namespace
}  // namespace wildhop
