#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Left and right between two bounds at 2 units per second, first to the right.
class TranslateControl final : public Behaviour {
    WILDHOP_COMPONENT(TranslateControl)

public:
    /// Horizontal bounds of the position.
    float minX = 0;
    float maxX = 0;

private:
    int direction = -1;

public:
    void describe(Fields& f) override;
    /// Starts moving right.
    void onStart() override;
    /// One step of travel.
    void onStep() override;
};

}  // namespace wildhop
