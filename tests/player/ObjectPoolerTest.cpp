/*
 * Checks that the pool hands out the first inactive copy and adds one only when every copy is
 * active. Handing out does not activate: the caller does that, and switching a copy off makes it
 * available again.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(ObjectPooler, MakesFiveSwitchedOffCopiesAndGrowsOnlyWhenAllFly) {
    Engine e;
    ObjectPooler& pool = addBulletPool(e);
    e.runFrame();
    ASSERT_EQ(pool.pool().size(), 5u);
    for (const auto& b : pool.pool()) {
        ASSERT_TRUE(b);
        EXPECT_EQ(b->name(), "Bullet(Clone)");
        EXPECT_EQ(b->tag(), "Bullet");
        EXPECT_FALSE(b->activeSelf());
        EXPECT_NE(b->get<BulletController>(), nullptr);
    }
    EXPECT_EQ(pool.getPoolObject(), pool.pool()[0].get()) << "first in order, not activated";
    EXPECT_EQ(pool.getPoolObject(), pool.pool()[0].get());
    // With all five active, the next request has to add a sixth.
    for (const auto& b : pool.pool()) {
        b->setActive(true);
    }
    SceneObject* extra = pool.getPoolObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->activeSelf());
    ASSERT_EQ(pool.pool().size(), 6u);
    EXPECT_EQ(pool.pool()[5].get(), extra);
    pool.pool()[2]->setActive(false);
    EXPECT_EQ(pool.getPoolObject(), pool.pool()[2].get()) << "a landed bullet is reused";
    EXPECT_EQ(pool.pool().size(), 6u) << "it never shrinks or grows needlessly";
}

TEST(ObjectPooler, WithoutATemplateItHandsOutNothing) {
    Engine e;
    e.prefs().setInt("Bullet", 3);
    Level level(e);
    // Without a template there is nothing to copy, so the player's shot must cope with a null
    // result.
    level.pool.poolObject = nullptr;
    e.runFrame();
    EXPECT_EQ(level.pool.getPoolObject(), nullptr);
    level.player.Fire();
    // The bullet count drops only for a shot that got an object, though the sound still plays
    // once.
    EXPECT_EQ(e.prefs().getInt("Bullet"), 3) << "no bullet is lost without a shot";
    EXPECT_EQ(timesPlayed(e, 3), 1);
}

}  // namespace
}  // namespace wildhop
