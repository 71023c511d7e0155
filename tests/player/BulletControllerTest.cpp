/*
 * Fires bullets through the player and follows them from the pool through flight to impact. The
 * flight cases check direction, speed and height; the hit cases put a tagged block in the way and
 * check whether the bullet goes back to the pool or flies on. The last test calls checkDirection
 * on a lone bullet to pin down how the facing value is read.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"

namespace wildhop {
namespace {

using namespace testing;

// Returns the first active copy in pool order, or null when none flies. The tests fire one bullet
// at a time, so the first is the one just fired.
SceneObject* inFlight(const ObjectPooler& pool) {
    for (const auto& b : pool.pool()) {
        if (b && b->activeSelf()) {
            return b.get();
        }
    }
    return nullptr;
}

struct FlightCase {
    const char* name;
    bool faceLeft;
    float velocity;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(BulletFlight, FliesTheWayThePlayerFacedAtTenUnitsASecond) {
    Engine e;
    // Ammunition is read from the preferences, so it is stored before the level is built.
    e.prefs().setInt("Bullet", 5);
    Level level(e);
    runFor(e, 0.3f);
    if (GetParam().faceLeft) {
        level.player.MoveLeftDown();
        level.player.MoveLeftUp();  // turned, not running
    }
    e.runFrame();
    level.player.Fire();
    SceneObject* bullet = inFlight(level.pool);
    ASSERT_NE(bullet, nullptr);
    const float x0 = bullet->transform().position().x;
    e.runFrames(30);
    // Distance is velocity times 30 frames of kFrame seconds; the sign of the velocity carries the
    // direction.
    EXPECT_NEAR(bullet->transform().position().x - x0, GetParam().velocity * 30 * kFrame, 1e-3f);
    EXPECT_NEAR(bullet->transform().position().y,
                level.playerObject().transform().position().y + 0.5f, 0.02f)
        << "straight ahead";
}

INSTANTIATE_TEST_SUITE_P(Facing, BulletFlight,
                         ::testing::Values(FlightCase{"Right", false, 10},
                                           FlightCase{"Left", true, -10}),
                         [](const auto& info) { return info.param.name; });

// A block's tag and whether a bullet must stop at it.
struct HitCase {
    const char* name;
    const char* tag;
    bool stops;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class BulletHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(BulletHit, WallsAndHucObjectsStopItWithAnImpact) {
    const HitCase& c = GetParam();
    Engine e;
    e.prefs().setInt("Bullet", 5);
    Level level(e);
    SceneObject& block = e.createObject("Block");
    block.setTag(c.tag);
    // The block is 1 wide and centred on x = 3, so its near face is at 2.5, where the impact is
    // expected.
    block.transform().setPosition({3, 1.5f, 0});
    block.add<BoxCollider>().setSize({1, 2});
    runFor(e, 0.3f);
    level.player.Fire();
    SceneObject* bullet = inFlight(level.pool);
    ASSERT_NE(bullet, nullptr);
    // At ten units a second an unhindered bullet covers about ten units, well past the block.
    runFor(e, 1);
    ParticleEffect& impact = *level.game.bulletGun;
    if (c.stops) {
        EXPECT_FALSE(bullet->activeSelf()) << "back in the pool";
        EXPECT_EQ(impact.playCount(), 1u);
        // Switching the bullet off leaves its position alone, so it can still be compared with the
        // impact.
        EXPECT_EQ(impact.transform().position(), bullet->transform().position());
        EXPECT_NEAR(impact.transform().position().x, 2.5f, 0.3f) << "where it met the block";
        level.player.Fire();
        // The bullet that stopped is free again, so the second shot takes it and the pool stays at
        // five.
        EXPECT_EQ(inFlight(level.pool), bullet) << "reused first";
        EXPECT_EQ(level.pool.pool().size(), 5u);
    } else {
        EXPECT_TRUE(bullet->activeSelf());
        EXPECT_GT(bullet->transform().position().x, 5) << "flies on";
        EXPECT_EQ(impact.playCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BulletHit,
                         ::testing::Values(HitCase{"Wall", "wall", true},
                                           HitCase{"Huc", "Huc", true},
                                           HitCase{"Enemy", "Enemy", false},
                                           HitCase{"Untagged", "Untagged", false}),
                         [](const auto& info) { return info.param.name; });

TEST(BulletController, CheckDirectionIsRightOnlyForExactlyZero) {
    Engine e;
    SceneObject& o = e.createObject("Bullet");
    auto& bullet = o.add<BulletController>();
    e.runFrame();  // no player in the scene: tolerated
    // The comparison with zero is exact: -0.0f equals zero and goes right, while -1e-7f is tiny
    // but not zero and goes left.
    for (auto [y, dx] : {std::pair{0.0f, 1.0f}, {1.0f, -1.0f}, {-1e-7f, -1.0f}, {-0.0f, 1.0f}}) {
        // Back to the origin each time, so x afterwards is one frame of travel.
        o.transform().setPosition({0, 0, 0});
        bullet.checkDirection(y);
        e.runFrame();
        EXPECT_NEAR(o.transform().position().x, dx * 10 * kFrame, 1e-5f) << y;
    }
}

}  // namespace
}  // namespace wildhop
