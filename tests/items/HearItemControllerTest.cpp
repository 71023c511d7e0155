#include <gtest/gtest.h>

#include "items/HearItemController.h"
#include "items/ItemScene.h"

namespace wildhop {
namespace {

using namespace testing;

HearItemController& addHeart(Engine& e, Vec3 at) {
    SceneObject& o = e.createObject("Heart");
    o.transform().setPosition(at);
    auto& box = o.add<BoxCollider>();
    box.setSize({0.5f, 0.5f});
    box.setTrigger(true);
    return o.add<HearItemController>();
}

// One more life up to three; at three the heart is used up all the same, with its effect.
TEST(HeartTake, AddsALifeUpToTheMaximumAndIsUsedUpEitherWay) {
    for (int lives : {1, 2, 3}) {
        SCOPED_TRACE(lives);
        Engine e;
        Level level(e);
        e.runFrame();
        level.game.Blood(lives);
        HearItemController& heart = addHeart(e, {10, 3, 0});
        Ref<SceneObject> ref(heart.object());
        addToucher(e, lives == 2 ? "Bleed" : "Player", lives == 2 ? 10 : 9, {10, 3, 0});
        e.runFrames(3);
        EXPECT_EQ(level.game.Blood(), lives < 3 ? lives + 1 : 3);
        EXPECT_FALSE(ref) << "used up";
        EXPECT_EQ(level.game.heartCollected->playCount(), 1u);
    }
}

// A released heart falls through everything but a wall, where it lands.
TEST(HeartLanding, FallsThroughAllButAWall) {
    Engine e;
    Level level(e);
    HearItemController& heart = addHeart(e, {10, 6, 0});
    heart.object().add<PhysicsBody>().setFreezeRotation(true);
    addGround(e, {10, 4}, {2, 0.5f}, "Shelf");  // untagged: passed through
    SceneObject& wall = addGround(e, {10, 1}, {2, 1}, "Wall");
    wall.setTag("wall");
    runFor(e, 2.5f);
    EXPECT_FALSE(heart.object().get<BoxCollider>()->isTrigger());
    EXPECT_LT(heart.transform().position().y, 4);
    EXPECT_NEAR(heart.transform().position().y, 1.75f, 0.05f) << "resting on the wall";
}

}  // namespace
}  // namespace wildhop
