#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Widens and narrows between two x scales: 0.006 wider or 0.004 narrower every frame. It
/// starts only from a bound: one whose scale lies strictly between them keeps its size.
class ScaleControl final : public Behaviour {
    WILDHOP_COMPONENT(ScaleControl)

public:
    /// Bounds of the local x scale.
    float scaleMin = 0;
    float scaleMax = 0;

private:
    float increment = 0;

public:
    /// The shrinking step per frame.
    static constexpr float INCREMENT = -0.004f;
    void describe(Fields& f) override;
    /// One frame of widening or narrowing.
    void onFrame() override;
};

}  // namespace wildhop
