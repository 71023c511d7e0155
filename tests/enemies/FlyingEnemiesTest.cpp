// The bat, the bee and the hive: how they fly and release bees.

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/EnemyScene.h"

namespace wildhop {
namespace {

using namespace testing;

// Per-frame moves inside the rectangle; the facing is set outright at the sides, so the
// rotation's y is 0 or 1 and never −1.
TEST(BatMonsterController, FliesInsideItsRectangleFacingTheWayItFlies) {
    Engine e;
    SceneObject& o = addMonsterObject(e, "Bat", {0, 2, 0}, Shape::Box, 0.3f, false, false);
    auto& bat = o.add<BatMonsterController>();
    bat.minX = -1;
    bat.maxX = 1;
    bat.minY = 1.5f;
    bat.maxY = 2.5f;
    bat.vX = 0.1f;
    bat.vY = 0.05f;
    float left = 9, right = -9, low = 9, high = -9;
    for (int i = 0; i < 120; ++i) {
        const float x0 = o.transform().position().x;
        e.runFrame();
        const Vec3 p = o.transform().position();
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        const float way = p.x - x0;
        if (std::fabs(p.x) < 0.75f) {  // away from the sides, where it presses a frame
            const float faces = o.transform().rotation().rotate(Vec3::left()).x;
            EXPECT_EQ(way < 0, faces < 0) << "frame " << i;
        }
        EXPECT_NE(o.transform().rotation().y, -1.0f);
    }
    EXPECT_NEAR(left, -1, 0.11f);
    EXPECT_NEAR(right, 1, 0.11f);
    EXPECT_NEAR(low, 1.5f, 0.06f);
    EXPECT_NEAR(high, 2.5f, 0.06f);
}

TEST(BatMonsterController, ADyingBatKeepsItsColliderSolid) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    SceneObject& o = addMonsterObject(e, "Bat", {0, 2, 0}, Shape::Box);
    o.add<BatMonsterController>();
    e.runFrames(2);
    shootAt(level.pool, o.transform().position() + Vec3(0, 0.45f, 0));
    e.runFrames(2);
    ASSERT_EQ(kills(e), 1);
    EXPECT_FALSE(o.get<BoxCollider>()->isTrigger());
    EXPECT_TRUE(dying(o));
}

// Each frame the bee closes a share of its distance that grows by 0.00003 a frame.
TEST(BeeMonsterControl, HomesInOnThePlayerEverFaster) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    level.body().setGravityScale(0);
    SceneObject& o = addMonsterObject(e, "Bee", {10, 1.01f, 0}, Shape::Box, 0.3f, true, false);
    auto& bee = o.add<BeeMonsterControl>();
    e.runFrame();
    float before = o.transform().position().x - level.playerObject().transform().position().x;
    for (int i = 2; i <= 400; ++i) {  // until it is close
        e.runFrame();
        const float d = o.transform().position().x - level.playerObject().transform().position().x;
        ASSERT_NEAR((before - d) / before, i * 0.00003f, 2e-6f) << "frame " << i;
        before = d;
    }
    EXPECT_NEAR(bee.Incre(), 400 * 0.00003f, 1e-5f);
    EXPECT_LT(before, 2.5f) << "closed in";
    EXPECT_TRUE(o.transform().rotation().same(Quat::identity())) << "faces the player";
}

struct HiveLevel {
    explicit HiveLevel(Engine& e, float playerX)
        : level(e, {playerX, 1.01f, 0}),
          hive(addMonsterObject(e, "Hive", {0, 3, 0}, Shape::Box).add<BeeHomeControl>()) {
        SceneObject& bee = e.createTemplate("Bee");
        bee.add<BeeMonsterControl>();
        hive.beeMonster = &bee;
    }
    int bees() const { return static_cast<int>(level.e.findAll<BeeMonsterControl>().size()); }
    Level level;
    BeeHomeControl& hive;
};

// Within 4 units (only across: the height does not count) a bee every 4 s and a frame.
TEST(BeeHomeControl, ReleasesABeeEveryFourSecondsWhileThePlayerIsNear) {
    struct Case {
        float playerX;
        int beesIn9s;
    };
    for (Case c : {Case{-3.9f, 3}, Case{-4.5f, 0}}) {
        SCOPED_TRACE(c.playerX);
        Engine e;
        HiveLevel s(e, c.playerX);
        s.level.body().setGravityScale(0);
        e.runFrame();
        EXPECT_EQ(s.bees(), c.beesIn9s > 0 ? 1 : 0);
        runFor(e, 4.1f);
        EXPECT_EQ(s.bees(), c.beesIn9s > 0 ? 2 : 0);
        runFor(e, 4.5f);
        EXPECT_EQ(s.bees(), c.beesIn9s);
    }
}

TEST(BeeHomeControl, AShotHiveReleasesNoBees) {
    Engine e;
    HiveLevel s(e, -10);
    s.level.body().setGravityScale(0);
    e.runFrame();
    shootAt(s.level.pool, s.hive.transform().position() + Vec3(0, 0.45f, 0));
    e.runFrames(2);
    ASSERT_TRUE(s.hive.isDie);
    s.level.playerObject().transform().setPosition({-1, 1.01f, 0});
    runFor(e, 1);
    EXPECT_EQ(s.bees(), 0) << "the player came near while it fell";
}

// A boss hive ignores shots (leaving them in flight), and on landing on a "wall" flashes red
// five times in 0.2 s, releases a bee, another 1 s later, and disappears.
TEST(BeeHomeControl, ABossHiveFlashesReleasesTwoBeesAndDisappears) {
    Engine e;
    HiveLevel s(e, -1);
    s.hive.isInBoss = true;
    s.hive.object().add<SpriteRenderer>();
    s.hive.object().get<PhysicsBody>()->setGravityScale(1);
    SceneObject& shot = shootAt(s.level.pool, s.hive.transform().position() + Vec3(0, 0.45f, 0));
    e.runFrames(2);
    EXPECT_TRUE(shot.activeSelf()) << "not consumed";
    EXPECT_FALSE(s.hive.isDie);
    SceneObject& floor = addGround(e, {0, 1.5f}, {4, 1}, "Floor");
    floor.setTag("wall");
    bool sawRed = false;
    ASSERT_TRUE(runUntil(
        e,
        [&] {
            sawRed = sawRed || s.hive.object().get<SpriteRenderer>()->color == Color::red();
            return s.bees() == 1;
        },
        120));
    EXPECT_TRUE(sawRed);
    runFor(e, 1.05f);
    EXPECT_EQ(s.bees(), 2);
    EXPECT_FALSE(s.hive.object().activeSelf());
    EXPECT_EQ(kills(e), 0);
}

}  // namespace
}  // namespace wildhop
