/*
 * Axes are hung from a pivot to check the angle they take, and their ropes are checked together
 * with that of a plain hanging object. The angle test needs one frame per case. The rope test runs
 * two physics steps, then finds each rope as a child of the object it holds, so several ropes can
 * share one name.
 */
#include <gtest/gtest.h>

#include "mechanisms/AxeController.h"
#include "mechanisms/LineRendererControl.h"
#include "mechanisms/MechanismScene.h"

namespace wildhop {
namespace {

using namespace testing;

// The axe gets two separate objects at the same spot: fixedPoint, the pivot it turns about, and
// posLine, the top of its rope.
AxeController& addAxe(Engine& e, Vec3 pivot, Vec3 at) {
    SceneObject& o = e.createObject("Axe");
    o.transform().setPosition(at);
    auto& axe = o.add<AxeController>();
    axe.fixedPoint = &addPoint(e, pivot, "Pivot");
    axe.posLine = &e.createObject("RopeTop");
    axe.posLine->transform().setPosition(pivot);
    return axe;
}

struct AngleCase {
    Vec3 at;
    float angle;
};

// The blade turns away from the pivot: 0 straight below, negative to the left.
TEST(AxeTurn, TheAngleFollowsThePivot) {
    const AngleCase cases[] = {
        {{0, -2, 0}, 0}, {{-2, -2, 0}, -45}, {{2, -2, 0}, 45}, {{-2, 0, 0}, -90}};
    for (const AngleCase& c : cases) {
        Engine e;
        AxeController& axe = addAxe(e, {0, 0, 0}, c.at);
        e.runFrame();
        EXPECT_NEAR(axe.Angle(), c.angle, 1e-3f);
        // Turning the blade's own down direction by its rotation must give the direction from
        // pivot to axe. At (-2, -2) the length is about 2.83, so x should be about -0.71. Doubling
        // both sides halves the error allowed.
        const Vec3 down = axe.transform().rotation().rotate(Vec3(0, -1, 0));
        EXPECT_NEAR(down.x * 2, c.at.x / c.at.magnitude() * 2, 1e-3f)
            << "down axis away from pivot";
    }
}

// Two axes and a hanging object: every rope is named and tagged "Line" and sorted onto
// "Ground", order 0, and runs from its anchor to just above its object.
TEST(AxeRope, EveryRopeIsALineOnTheGround) {
    Engine e;
    AxeController& a = addAxe(e, {0, 0, 0}, {0, -2, 0});
    AxeController& b = addAxe(e, {5, 0, 0}, {4, -2, 0});
    SceneObject& hanging = e.createObject("Hanging");
    hanging.transform().setPosition({10, -1, 0});
    auto& rope = hanging.add<LineRendererControl>();
    rope.posLine = &e.createObject("Hook");
    rope.posLine->transform().setPosition({10, 2, 0});
    runSteps(e, 2);
    for (SceneObject* o : {&a.object(), &b.object(), &hanging}) {
        const Transform* line = o->transform().find("Line");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->object().tag(), "Line");
        const LineRenderer& drawn = *line->object().get<LineRenderer>();
        EXPECT_EQ(drawn.sortingLayer, "Ground");
        EXPECT_EQ(drawn.sortingOrder, 0);
        ASSERT_EQ(drawn.positions.size(), 2u);
        // The lower end is compared with where the object is after the steps: for the hanging
        // object at y = -1 it lies at y = -0.8.
        EXPECT_EQ(drawn.positions[1], o->transform().position() + Vec3(0, 0.2f, 0));
    }
    EXPECT_EQ(hanging.transform().find("Line")->object().get<LineRenderer>()->positions[0],
              Vec3(10, 2, 0));
}

}  // namespace
}  // namespace wildhop
