#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/sdl/FramePacer.h"

namespace wildhop {
namespace {

class StepCounter final : public Behaviour {
    WILDHOP_COMPONENT(StepCounter)

public:
    void onStep() override { ++steps; }
    int steps = 0;
};

TEST(FramePacer, AStallRunsOnlyAFewPhysicsSteps) {
    Engine engine;
    auto& counter = engine.createObject("Counter").add<StepCounter>();
    engine.runFrame(FramePacer::frameTime(1.0 / 60));  // starts the counter
    counter.steps = 0;
    engine.runFrame(FramePacer::frameTime(3.0));  // the window was dragged for 3 s
    EXPECT_EQ(counter.steps, 5);                  // 0.1 s of 0.02 s steps, not 150
}

TEST(FramePacer, OrdinaryFramesPassUnchanged) {
    EXPECT_FLOAT_EQ(FramePacer::frameTime(1.0 / 60), 1.0f / 60);
    EXPECT_FLOAT_EQ(FramePacer::frameTime(0.05), 0.05f);
    EXPECT_FLOAT_EQ(FramePacer::frameTime(-0.01), 0);  // a clock that stepped back
}

}  // namespace
}  // namespace wildhop
