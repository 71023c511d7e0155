#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Up and down between two heights: up at 0.66 units per second, down at 0.46. It starts
/// only from a bound: one placed strictly between them stands still.
class Translate final : public Behaviour {
    WILDHOP_COMPONENT(Translate)

public:
    /// Vertical bounds of the position.
    float minY = 0;
    float maxY = 0;

private:
    float speed = 0;
    int direction = -1;

public:
    void describe(Fields& f) override;
    /// One frame of travel.
    void onFrame() override;
};

}  // namespace wildhop
