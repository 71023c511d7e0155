#include <gtest/gtest.h>

#include "mechanisms/BrigdeController.h"
#include "mechanisms/MechanismScene.h"

namespace wildhop {
namespace {

using namespace testing;

// Sinks at 2 per second only while the player is in its zone; never rises.
TEST(BridgeSink, SinksOnlyWhileStoodOn) {
    Engine e;
    SceneObject& bridge = addBox(e, "Bridge", {0, 0, 0}, {2, 1}, true);
    auto& sink = bridge.add<BrigdeController>();
    SceneObject& walker = addWalker(e, "Player", {0, 0, 0});
    runSteps(e, 2);
    ASSERT_TRUE(sink.IsMove());
    const float y0 = bridge.transform().position().y;
    runSteps(e, 10);
    EXPECT_NEAR(bridge.transform().position().y, y0 - 10 * 2 * 0.02f, 1e-4f);
    walker.transform().setPosition({10, 0, 0});
    runSteps(e, 2);
    EXPECT_FALSE(sink.IsMove());
    const float y1 = bridge.transform().position().y;
    runSteps(e, 10);
    EXPECT_FLOAT_EQ(bridge.transform().position().y, y1) << "stays where it sank to";
}

// The hurt player neither starts it nor stops it: it goes on sinking after a hurt exit.
TEST(BridgeSink, TheHurtPlayerNeitherStartsNorStopsIt) {
    Engine e;
    SceneObject& bridge = addBox(e, "Bridge", {0, 0, 0}, {2, 1}, true);
    auto& sink = bridge.add<BrigdeController>();
    SceneObject& hurt = addWalker(e, "Bleed", {0, 0, 0}, 10);
    runSteps(e, 3);
    EXPECT_FALSE(sink.IsMove());
    hurt.transform().setPosition({10, 0, 0});
    SceneObject& walker = addWalker(e, "Player", bridge.transform().position());
    runSteps(e, 2);
    ASSERT_TRUE(sink.IsMove());
    walker.setTag("Bleed");
    walker.transform().setPosition({20, 0, 0});
    runSteps(e, 3);
    EXPECT_TRUE(sink.IsMove());
}

}  // namespace
}  // namespace wildhop
