#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Moves its object right by a fixed distance every physics step, for levels that scroll on
/// their own.
class RunnerLevel final : public Behaviour {
    WILDHOP_COMPONENT(RunnerLevel)

public:
    /// Distance per physics step, in world units (not scaled by the step time).
    float speed = 0;
    void describe(Fields& f) override;
    void onStep() override;
};

}  // namespace wildhop
