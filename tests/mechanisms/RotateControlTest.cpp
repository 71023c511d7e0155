#include <gtest/gtest.h>

#include <algorithm>

#include "mechanisms/RotateControl.h"
#include "platform/Engine.h"

namespace wildhop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The angle about z in degrees from `start`, within (−180, 180].
float angleFrom(const Transform& t, float start) {
    float a = t.rotation().eulerAngles().z - start;
    while (a > 180) {
        a -= 360;
    }
    while (a <= -180) {
        a += 360;
    }
    return a;
}

RotateControl& addRotating(Engine& e, bool isNormal, float startAngle) {
    SceneObject& o = e.createObject("Rotating");
    o.transform().setPosition({3, 2, 0});
    o.transform().setRotation(Quat::euler(0, 0, startAngle));
    auto& rotate = o.add<RotateControl>();
    rotate.isNormal = isNormal;
    return rotate;
}

TEST(RotateControlSpin, TurnsAThousandDegreesPerSecondInThePositiveSense) {
    Engine e;
    RotateControl& rotate = addRotating(e, true, 20);
    e.runFrames(6);
    EXPECT_NEAR(angleFrom(rotate.transform(), 20), 100, 0.05f);
    EXPECT_EQ(rotate.transform().position(), Vec3(3, 2, 0)) << "spins in place";
}

// 30 degrees per second: 9 degrees out in the first 0.3 s, then back and forth every 0.6 s.
// A turn at the end of a swing may come one frame (half a degree) late.
TEST(RotateControlRock, SwingsNineDegreesToEitherSideOfWhereItStood) {
    Engine e;
    constexpr float kStart = 40;
    RotateControl& rotate = addRotating(e, false, kStart);
    constexpr float kFrameStep = 30 * kFrame;
    e.runFrames(18);
    EXPECT_NEAR(angleFrom(rotate.transform(), kStart), 9, kFrameStep + 1e-3f);
    float lowest = 0, highest = 0, last = angleFrom(rotate.transform(), kStart), lastStep = 1;
    int reversals = 0;
    for (int i = 0; i < 180; ++i) {
        e.runFrame();
        const float a = angleFrom(rotate.transform(), kStart);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        const float step = a - last;
        reversals += (step > 0) != (lastStep > 0);
        last = a;
        lastStep = step;
    }
    EXPECT_NEAR(highest, 9, kFrameStep + 1e-3f);
    EXPECT_NEAR(lowest, -9, kFrameStep + 1e-3f);
    EXPECT_EQ(reversals, 5) << "a swing every 0.6 s over 3 s";
}

// A thrown banana loses its spin when it hits a wall: removing the behaviour stops it where
// it is.
TEST(RotateControlSpin, StopsWhenTheBehaviourIsRemoved) {
    Engine e;
    RotateControl& rotate = addRotating(e, true, 0);
    SceneObject& banana = rotate.object();
    e.runFrames(3);
    e.destroy(rotate);
    e.runFrame();
    const float at = banana.transform().rotation().eulerAngles().z;
    e.runFrames(10);
    EXPECT_FLOAT_EQ(banana.transform().rotation().eulerAngles().z, at);
}

}  // namespace
}  // namespace wildhop
