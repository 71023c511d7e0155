#include <gtest/gtest.h>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/RunnerLevel.h"

namespace wildhop {
namespace {

using namespace testing;

// A fixed distance per step, whatever the step's length.
TEST(RunnerStep, MovesTheSameDistanceEveryStepWhateverItsLength) {
    for (float step : {0.02f, 0.01f}) {
        Engine e;
        e.time().setFixedDeltaTime(step);
        SceneObject& o = e.createObject("Runner");
        o.add<RunnerLevel>().speed = 0.05f;
        runSteps(e, 20);
        EXPECT_NEAR(o.transform().position().x, 1, 1e-4f) << step;
    }
}

}  // namespace
}  // namespace wildhop
