/*
 * Follows the alpha that RedBridgeController gives a bridge's sprite and checks that its box turns
 * into a trigger when faded and solid again when visible. One test samples each frame over a whole
 * cycle; the other checks the two turning points.
 */
#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/RedBridgeController.h"

namespace wildhop {
namespace {

using namespace testing;

// After its delay: down from 1 to −0.2 in 1.5 s, up to 1.2 in 1.75 s; solid only above 0.3.
TEST(BridgeFade, FadesInACycleAndIsSolidOnlyAbovePointThree) {
    Engine e;
    SceneObject& o = addBox(e, "Bridge", {0, 0, 0}, {2, 0.4f}, false);
    SpriteRenderer& sprite = o.add<SpriteRenderer>();
    auto& fade = o.add<RedBridgeController>();
    fade.timeDelay = 0.5f;
    runFor(e, 0.45f);
    EXPECT_EQ(sprite.color, Color::white()) << "waiting: the scene's tint";
    EXPECT_FALSE(o.get<BoxCollider>()->isTrigger());
    float lowest = 1, highest = 0;
    int mismatches = 0;
    // Four seconds at 60 frames a second cover the remaining 0.05 s of delay and the 3.25 s cycle,
    // so both extremes are met.
    for (int i = 0; i < 60 * 4; ++i) {
        e.runFrame();
        const float a = fade.Alpha();
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        // Trigger means not solid, so the two sides must differ; a frame where they are equal
        // counts as a mismatch.
        mismatches += o.get<BoxCollider>()->isTrigger() == (a > 0.3f);
        EXPECT_FLOAT_EQ(sprite.color.a, a);
    }
    EXPECT_EQ(mismatches, 0) << "solid exactly while above 0.3";
    EXPECT_NEAR(lowest, -0.2f, 0.015f);
    EXPECT_NEAR(highest, 1.2f, 0.015f);
}

TEST(BridgeFade, TakesOneAndAHalfSecondsToFadeOut) {
    Engine e;
    SceneObject& o = addBox(e, "Bridge", {0, 0, 0}, {2, 0.4f}, false);
    o.add<SpriteRenderer>();
    auto& fade = o.add<RedBridgeController>();
    runFor(e, 1.5f);
    EXPECT_NEAR(fade.Alpha(), -0.2f, 0.015f);
    EXPECT_TRUE(o.get<BoxCollider>()->isTrigger());
    runFor(e, 1.75f);
    EXPECT_NEAR(fade.Alpha(), 1.2f, 0.03f);
    EXPECT_FALSE(o.get<BoxCollider>()->isTrigger());
}

}  // namespace
}  // namespace wildhop
