/*
 * Steps a horizontal slider through whole trips between its bounds and checks where it is,
 * including the case where both bounds are the same point.
 */
#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/TranslateControl.h"

namespace wildhop {
namespace {

using namespace testing;

TranslateControl& addSlider(Engine& e, float x, float minX, float maxX) {
    SceneObject& o = e.createObject("Slider");
    o.transform().setPosition({x, 2, 0});
    auto& slider = o.add<TranslateControl>();
    slider.minX = minX;
    slider.maxX = maxX;
    return slider;
}

// Right first at 2 per second, turning at each bound.
TEST(TranslateSlider, GoesRightFirstAndTurnsAtEachBound) {
    Engine e;
    TranslateControl& slider = addSlider(e, 1, 0, 3);
    runSteps(e, 25);
    EXPECT_NEAR(slider.transform().position().x, 2, 1e-3f);
    // One step moves 2 * 0.02 = 0.04 units and a turn can fall a step late, so the tolerance grows
    // with the number of turns made.
    runSteps(e, 50);  // to 3, then back to 2
    EXPECT_NEAR(slider.transform().position().x, 2, 0.05f);
    runSteps(e, 75);  // down to 0 and 1 back up
    EXPECT_NEAR(slider.transform().position().x, 1, 0.1f);
    EXPECT_EQ(slider.transform().position().y, 2);
}

TEST(TranslateSlider, EqualBoundsHoldItInPlace) {
    Engine e;
    TranslateControl& slider = addSlider(e, 1, 1, 1);
    // Checked after every step, since a slider that wandered off and came back would pass a single
    // check at the end. The tolerance allows one 0.04 step away from the bound.
    for (int i = 0; i < 20; ++i) {
        runSteps(e, 1);
        EXPECT_NEAR(slider.transform().position().x, 1, 0.041f);
    }
}

}  // namespace
}  // namespace wildhop
