#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/SpringController.h"

namespace wildhop {
namespace {

using namespace testing;

// The pad's origin is its top face and its box hangs below it, so the squash keeps the top
// where the player stands (as the pad prefab does).
SpringController& addPad(Engine& e, Vec3 top) {
    SceneObject& pad = addBox(e, "SpringPad", top, {1.2f, 0.5f}, false);
    pad.get<BoxCollider>()->setOffset({0, -0.25f});
    pad.setLayer(kGroundLayer);
    return pad.add<SpringController>();
}

// Landing squashes the pad to 0.9 and 0.8 in two frames; in the third it is back at full
// height and the player is thrown up by a fixed push.
TEST(SpringPad, SquashesForThreeFramesThenThrowsThePlayer) {
    Engine e;
    Level level(e, {5, 2.5f, 0});
    SpringController& pad = addPad(e, {5, 1, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return pad.IsSpring(); }, 120));
    std::vector<float> heights;
    for (int i = 0; i < 3; ++i) {
        heights.push_back(pad.transform().localScale().y);
        e.runFrame();
    }
    heights.push_back(pad.transform().localScale().y);
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_NEAR(heights[1], 0.8f, 1e-5f);
    EXPECT_NEAR(heights[2], 1, 1e-5f) << "back at full height in the launch frame";
    EXPECT_FALSE(pad.IsSpring());
    float rise = 0;
    for (int i = 0; i < 3; ++i) {  // the push lands in the next physics step
        e.runFrame();
        rise = std::max(rise, level.body().velocity().y);
    }
    EXPECT_GT(rise, 10) << "800 over one step";
    runFor(e, 0.5f);
    EXPECT_GT(level.playerObject().transform().position().y, 4) << "thrown high";
}

// The hurt player lands without a launch; a player that leaves before the launch gets none
// and the pad springs back half a second later.
TEST(SpringPad, NoThrowForTheHurtPlayerOrOneThatLeavesEarly) {
    {
        Engine e;
        Level level(e, {5, 2.5f, 0});
        level.playerObject().setTag("Bleed");
        SpringController& pad = addPad(e, {5, 1, 0});
        runFor(e, 1);
        EXPECT_FALSE(pad.IsSpring());
        EXPECT_FLOAT_EQ(pad.transform().localScale().y, 1);
        EXPECT_LT(level.playerObject().transform().position().y, 2);
    }
    {
        Engine e;
        SpringController& pad = addPad(e, {5, 1, 0});
        SceneObject& walker = addWalker(e, "Player", {5, 1.3f, 0});
        walker.get<PhysicsBody>()->setGravityScale(1);
        ASSERT_TRUE(runUntil(
            e, [&] { return pad.IsSpring(); }, 60));
        walker.transform().setPosition({20, 5, 0});
        e.runFrames(2);
        EXPECT_FALSE(pad.IsSpring());
        EXPECT_LT(pad.transform().localScale().y, 1) << "squashed until it springs back";
        runFor(e, 0.5f);
        EXPECT_EQ(pad.transform().localScale(), Vec3::one());
    }
}

}  // namespace
}  // namespace wildhop
