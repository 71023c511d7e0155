#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/SpringJointController.h"

namespace wildhop {
namespace {

using namespace testing;

SpringJointController& addTethered(Engine& e, Vec3 at, std::vector<Vec3> points,
                                   bool still = false) {
    SceneObject& o = e.createObject("Tethered");
    o.transform().setPosition(at);
    auto& joint = o.add<SpringJointController>();
    joint.posLine = &e.createObject("Anchor");
    joint.posLine->transform().setPosition({at.x, at.y + 3, 0});
    for (Vec3 p : points) {
        joint.listPoint.push_back(&addPoint(e, p));
    }
    joint.isNormal = still;
    joint.duration = 1;
    return joint;
}

const LineRenderer* lineOf(const SceneObject& o) {
    const Transform* line = o.transform().find("Line");
    return line ? line->object().get<LineRenderer>() : nullptr;
}

// From where it stands to waypoint 0, then up the list and back down, a second a leg; the
// line runs from the anchor to just above the object all the way.
TEST(TetheredTravel, GoesUpAndDownTheListAndTheLineFollows) {
    Engine e;
    SpringJointController& joint = addTethered(e, {0, 0, 0}, {{2, 0, 0}, {2, 2, 0}, {4, 2, 0}});
    e.setFrameTime(0.02f);
    const Vec3 expected[] = {{2, 0, 0}, {2, 2, 0}, {4, 2, 0}, {2, 2, 0}, {2, 0, 0}, {2, 2, 0}};
    for (const Vec3& at : expected) {
        runSteps(e, 50);
        EXPECT_NEAR(joint.transform().position().x, at.x, 1e-3f);
        EXPECT_NEAR(joint.transform().position().y, at.y, 1e-3f);
        const LineRenderer* line = lineOf(joint.object());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->object().tag(), "Line");
        EXPECT_EQ(line->positions.size(), 2u);
        // Drawn before the step's move: at most one step (0.04 at 2 units a second) behind.
        EXPECT_NEAR(line->positions[1].y, joint.transform().position().y + 0.2f, 0.041f);
        EXPECT_EQ(line->positions[0], joint.posLine->transform().position());
        EXPECT_FLOAT_EQ(line->width, 0.05f);
    }
    runSteps(e, 25);
    EXPECT_NEAR(joint.transform().position().x, 3, 0.05f) << "half way along the next leg";
}

TEST(TetheredTravel, OneWaypointIsReachedAndKeptAndStillOnesOnlyDrawTheLine) {
    Engine e;
    SpringJointController& one = addTethered(e, {0, 0, 0}, {{3, 0, 0}});
    SpringJointController& still = addTethered(e, {10, 0, 0}, {{12, 0, 0}, {14, 0, 0}}, true);
    runSteps(e, 200);
    EXPECT_EQ(one.transform().position(), Vec3(3, 0, 0));
    EXPECT_EQ(still.transform().position(), Vec3(10, 0, 0));
    EXPECT_NE(lineOf(still.object()), nullptr);
}

// Each new line puts every line of the scene on "Ground", order 0.
TEST(TetheredLine, ANewLineSortsEveryLineOntoTheGround) {
    Engine e;
    SceneObject& other = e.createObject("Line");
    other.setTag("Line");
    auto& drawn = other.add<LineRenderer>();
    drawn.sortingLayer = "Player";
    drawn.sortingOrder = 5;
    addTethered(e, {0, 0, 0}, {{1, 0, 0}});
    runSteps(e, 1);
    EXPECT_EQ(drawn.sortingLayer, "Ground");
    EXPECT_EQ(drawn.sortingOrder, 0);
}

}  // namespace
}  // namespace wildhop
