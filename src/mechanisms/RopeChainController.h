#pragma once

#include <vector>

#include "mechanisms/WaypointTravel.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace wildhop {

/// A rope chain: travels back and forth along its waypoints for ever, like a tethered object
/// without a line.
class RopeChainController final : public Behaviour {
    WILDHOP_COMPONENT(RopeChainController)

public:
    /// The waypoints.
    std::vector<Ref<Transform>> listPoint;

private:
    WaypointTravel::Leg leg;

public:
    /// Seconds per leg.
    float duration = 1.5f;
    void describe(Fields& f) override;

    /// Starts the first leg.
    void onStart() override;
    /// One step of travel.
    void onStep() override;
};

}  // namespace wildhop
