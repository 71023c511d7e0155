#include <gtest/gtest.h>

#include <algorithm>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/RamieController.h"

namespace wildhop {
namespace {

using namespace testing;

// Rises at 0.5 from between its bounds, shivers in the top 0.1 for 1.5 s, then goes all the
// way down to the editor's lower bound.
TEST(RamieMove, RisesShiversAtTheTopThenGoesBackDown) {
    Engine e;
    SceneObject& o = e.createObject("Spikes");
    o.transform().setPosition({0, 0.5f, 0});
    auto& ramie = o.add<RamieController>();
    ramie.minY = 0;
    ramie.maxY = 1;
    runFor(e, 0.5f);
    EXPECT_NEAR(o.transform().position().y, 0.75f, 0.01f);
    ASSERT_TRUE(runUntil(
        e, [&] { return o.transform().position().y >= 1 - 1e-4f; }, 120));
    float lowest = 1;
    for (int i = 0; i < 87; ++i) {  // about 1.45 s
        e.runFrame();
        lowest = std::min(lowest, o.transform().position().y);
    }
    // One frame's move (0.005) may dip below before the next frame clamps it back.
    EXPECT_GE(lowest, 0.9f - 0.0051f) << "within the top 0.1 while it shivers";
    float bottom = 1;
    for (int i = 0; i < 180; ++i) {
        e.runFrame();
        bottom = std::min(bottom, o.transform().position().y);
    }
    EXPECT_NEAR(bottom, 0, 0.01f) << "all the way down again";
}

}  // namespace
}  // namespace wildhop
