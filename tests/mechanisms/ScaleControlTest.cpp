/*
 * Checks the width an object reaches after a set number of frames, both when it starts at a bound
 * and when it starts between the two.
 */
#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/ScaleControl.h"

namespace wildhop {
namespace {

using namespace testing;

// Per frame, not per second: 0.006 wider from the lower bound up, 0.004 narrower from the top.
TEST(ScaleWiden, GrowsByStepsPerFrameAndShrinksMoreSlowly) {
    Engine e;
    SceneObject& o = e.createObject("Widening");
    o.transform().setLocalScale({1, 2, 1});
    auto& scale = o.add<ScaleControl>();
    // The lower bound equals the starting x scale, which is what sets the growth going; a start
    // strictly between the bounds stays still, as the next test shows.
    scale.scaleMin = 1;
    scale.scaleMax = 1.06f;
    e.runFrames(1);
    EXPECT_NEAR(o.transform().localScale().x, 1.006f, 1e-5f);
    // Ten frames of 0.006 reach 1.06, the upper bound. The next frame takes off 0.004, and five
    // more bring it to 1.036.
    e.runFrames(9);
    EXPECT_NEAR(o.transform().localScale().x, 1.06f, 1e-4f);
    e.runFrames(1);
    EXPECT_NEAR(o.transform().localScale().x, 1.056f, 1e-4f);
    e.runFrames(5);
    EXPECT_NEAR(o.transform().localScale().x, 1.036f, 1e-4f);
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 2);
}

TEST(ScaleWiden, KeepsItsSizeWhenStartedBetweenTheBounds) {
    Engine e;
    SceneObject& o = e.createObject("Widening");
    o.transform().setLocalScale({1.5f, 1, 1});
    auto& scale = o.add<ScaleControl>();
    scale.scaleMin = 1;
    scale.scaleMax = 2;
    e.runFrames(30);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
}

}  // namespace
}  // namespace wildhop
