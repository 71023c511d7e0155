/*
 * A bridge swings between two points while its position is sampled after each physics step. One
 * test uses ends so close that the slow pace holds all the way; the other follows a long swing out
 * and back, recording its pace near the start, its pace in the middle and its lowest point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "mechanisms/BridgeControl.h"
#include "mechanisms/MechanismScene.h"

namespace wildhop {
namespace {

using namespace testing;

BridgeControl& addSwing(Engine& e, Vec3 from, Vec3 to) {
    SceneObject& o = addBox(e, "Bridge", from, {2, 0.4f}, false);
    auto& bridge = o.add<BridgeControl>();
    bridge.startPos = &addPoint(e, from, "Start");
    bridge.endPos = &addPoint(e, to, "End");
    return bridge;
}

// Ends closer than 0.25 in x: after the editor's first step, 0.003 of the swing per step.
TEST(BridgeSwing, EndsCloseTogetherMoveAtTheSlowestStep) {
    Engine e;
    BridgeControl& bridge = addSwing(e, {0, 0, 0}, {0.2f, 0, 0});
    runSteps(e, 1);
    // The swing is 0.2 long, so the first step covers 0.003 and each of the next ten 0.0006, which
    // puts the bridge at x = 0.009.
    EXPECT_NEAR(bridge.transform().position().x, 0.2f * 0.015f, 1e-6f) << "first step: 0.015";
    runSteps(e, 10);
    EXPECT_NEAR(bridge.transform().position().x, 0.2f * (0.015f + 10 * 0.003f), 1e-5f);
}

// A pendulum: slow at the ends, fast in the middle, 1.7 below the line there, and back.
TEST(BridgeSwing, EasesAtTheEndsDipsInTheMiddleAndSwingsBack) {
    Engine e;
    BridgeControl& bridge = addSwing(e, {0, 2, 0}, {4, 2, 0});
    float lowest = 2, stepNearEnd = 0, stepInMiddle = 0, last = 0;
    bool arrived = false, cameBack = false;
    for (int i = 0; i < 400; ++i) {
        runSteps(e, 1);
        const Vec3 p = bridge.transform().position();
        const float step = std::fabs(p.x - last);
        last = p.x;
        lowest = std::min(lowest, p.y);
        // Step 0 is left out because it covers 0.015 of the swing, 0.06 here, and would hide the
        // 0.012 expected near the end.
        if (!arrived && i > 0 && p.x < 0.2f) {
            stepNearEnd = std::max(stepNearEnd, step);
        }
        if (!arrived && p.x > 1.8f && p.x < 2.2f) {
            stepInMiddle = std::max(stepInMiddle, step);
        }
        // The match is exact, so the bridge must land on its end point, not merely pass close to
        // it. From then on the pace is no longer sampled, but the lowest point still is.
        if (p == Vec3(4, 2, 0)) {
            arrived = true;
        }
        if (arrived && p.x < 1) {
            cameBack = true;
            break;
        }
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(cameBack);
    EXPECT_NEAR(lowest, 2 - 1.7f, 0.01f);
    EXPECT_NEAR(stepNearEnd, 4 * 0.003f, 1e-4f) << "0.003 of the swing within 0.25 of an end";
    // Over a swing of 4 this means 0.044 to 0.048 a step. The lower limit also fails if no sample
    // fell between 1.8 and 2.2, as the value would still be 0.
    EXPECT_GE(stepInMiddle, 4 * 0.011f - 1e-4f) << "0.011 to 0.012 about the middle";
    EXPECT_LE(stepInMiddle, 4 * 0.012f + 1e-4f);
}

}  // namespace
}  // namespace wildhop
