#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/Translate.h"

namespace wildhop {
namespace {

using namespace testing;

Translate& addLift(Engine& e, float y) {
    SceneObject& o = e.createObject("Lift");
    o.transform().setPosition({3, y, 0});
    auto& lift = o.add<Translate>();
    lift.minY = 0;
    lift.maxY = 1;
    return lift;
}

// From the lower bound: up at 0.66 (about 1.5 s), down at 0.46 (about 2.2 s), and again.
TEST(TranslateLift, RisesFasterThanItSinks) {
    Engine e;
    Translate& lift = addLift(e, 0);
    runFor(e, 1);
    EXPECT_NEAR(lift.transform().position().y, 0.66f, 0.02f);
    runFor(e, 0.6f);  // at the top by 1.52 s
    const float top = lift.transform().position().y;
    EXPECT_GT(top, 0.9f);
    runFor(e, 1);
    EXPECT_NEAR(lift.transform().position().y, 1 - 0.46f * (2.6f - 1.0f / 0.66f), 0.03f);
    runFor(e, 1.4f);  // down by about 3.7 s, then rising again
    runFor(e, 0.5f);
    EXPECT_NEAR(lift.transform().position().y, 0.66f * (4.5f - 1.0f / 0.66f - 1.0f / 0.46f), 0.05f);
    EXPECT_EQ(lift.transform().position().x, 3);
}

TEST(TranslateLift, StandsStillWhenPlacedBetweenItsBounds) {
    Engine e;
    Translate& lift = addLift(e, 0.5f);
    runFor(e, 2);
    EXPECT_FLOAT_EQ(lift.transform().position().y, 0.5f);
}

}  // namespace
}  // namespace wildhop
