#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// An up-and-down hazard: rises and sinks between two heights at 0.5 units per second and
/// shivers within the top 0.1 for 1.5 s at each arrival there.
class RamieController final : public Behaviour {
    WILDHOP_COMPONENT(RamieController)

public:
    /// Lower and upper height; the lower one is raised while it shivers at the top.
    float minY = 0;
    float maxY = 0;

private:
    int directionY = 1;
    float speed = 0.5f;
    float tmp = 0;

public:
    void describe(Fields& f) override;
    /// The end of a shiver: full range and speed again.
    void DelayTop();

    /// Remembers the lower height.
    void onStart() override;
    /// One frame of travel.
    void onFrame() override;
};

}  // namespace wildhop
