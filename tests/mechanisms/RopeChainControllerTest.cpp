/*
 * Steps a two-waypoint chain through the engine and checks its place at the end of each leg, then
 * part-way along one.
 */
#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/RopeChainController.h"

namespace wildhop {
namespace {

using namespace testing;

// Travels for ever along its waypoints, each leg in `duration` seconds, without a line.
TEST(RopeChain, TravelsBackAndForthAlongItsWaypoints) {
    Engine e;
    SceneObject& o = e.createObject("Chain");
    auto& chain = o.add<RopeChainController>();
    chain.listPoint = {&addPoint(e, {0, 2, 0}), &addPoint(e, {4, 2, 0})};
    chain.duration = 0.5f;
    // At 0.02 s a step, 25 steps make one 0.5 s leg. The first leg ends at waypoint 0, so the list
    // opens there.
    const Vec3 expected[] = {{0, 2, 0}, {4, 2, 0}, {0, 2, 0}, {4, 2, 0}};
    for (const Vec3& at : expected) {
        runSteps(e, 25);
        EXPECT_NEAR(o.transform().position().x, at.x, 1e-3f);
        EXPECT_NEAR(o.transform().position().y, at.y, 1e-3f);
    }
    // Twelve of 25 steps back from x = 4 cover 1.92 units, leaving x near 2.08.
    runSteps(e, 12);
    EXPECT_NEAR(o.transform().position().x, 4 - 4 * 12 / 25.0f, 0.05f);
    EXPECT_EQ(o.transform().childCount(), 0u) << "no line of its own";
}

}  // namespace
}  // namespace wildhop
