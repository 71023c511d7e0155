/*
 * Checks that the boot object trails the player, copies its facing and animation values, and
 * changes sorting layer once the player has the boot item. The later part stops the player to
 * measure a single follow step exactly.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"
#include "player/BootStateControl.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(BootStateControl, FollowsFacesAndMirrorsThePlayerAndShowsOnlyWithTheBoot) {
    Engine e;
    Level level(e);
    SceneObject& o = e.createObject("Boot");
    o.transform().setPosition({-4, 1, 0});
    SpriteRenderer& sprite = o.add<SpriteRenderer>();
    Animator& animator = o.add<Animator>();
    auto& boot = o.add<BootStateControl>();
    boot.target = &level.playerObject();
    runFor(e, 0.3f);
    EXPECT_EQ(sprite.sortingLayer, "Default");
    EXPECT_LT(Vec3::distance(o.transform().position(), level.playerObject().transform().position()),
              0.01f);
    // The animator's isJump carries the player's ground flag unchanged, so it is true while
    // standing.
    EXPECT_EQ(animator.getBool("isJump"), level.player.isGround1);
    EXPECT_TRUE(animator.getBool("isJump"));

    level.player.HasItem("ItemBoot(Clone)");
    level.player.MoveLeftDown();
    runFor(e, 0.2f);
    EXPECT_EQ(sprite.sortingLayer, "Player");
    EXPECT_NE(o.transform().rotation().y, 0) << "faces left with the player";
    EXPECT_FLOAT_EQ(animator.getFloat("speed"), 7);
    level.player.MoveRightDown();
    runFor(e, 0.1f);
    EXPECT_EQ(o.transform().rotation().y, 0);

    // One step closes 0.02 × 40 = 80% of the gap.
    level.player.IsDead(true);
    // A kinematic body is not moved by gravity or forces, so the target stays put while the gap is
    // measured.
    level.body().setKinematic(true);
    const Vec3 target = level.playerObject().transform().position();
    o.transform().setPosition(target + Vec3(-10, 0, 0));
    e.setFrameTime(0.02f);
    e.runFrame();
    // A gap of 10 closed by 80% leaves 10 × 0.2 = 2.
    EXPECT_NEAR(o.transform().position().x, target.x - 2, 1e-3f);
}

}  // namespace
}  // namespace wildhop
