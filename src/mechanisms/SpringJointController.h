#pragma once

#include <vector>

#include "mechanisms/WaypointTravel.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/render/LineRenderer.h"

namespace wildhop {

/// A tethered object: tied to its anchor by a drawn line that follows it, it travels back
/// and forth along its waypoints, or stays still.
class SpringJointController final : public Behaviour {
    WILDHOP_COMPONENT(SpringJointController)

public:
    /// Colour of the line.
    Color mat = Color(0.36f, 0.25f, 0.15f, 1);

private:
    Ref<LineRenderer> lineRenderer;

public:
    /// The anchor: the line's upper end.
    Ref<SceneObject> posLine;
    /// The waypoints.
    std::vector<Ref<Transform>> listPoint;

private:
    WaypointTravel::Leg leg;

public:
    /// Seconds per leg.
    float duration = 1.5f;
    /// Stays still: only the line is drawn.
    bool isNormal = false;
    void describe(Fields& f) override;

    /// Makes the line (and puts every line of the scene on the ground layer).
    void createLine();

    /// Starts the first leg, unless it stays still.
    void onStart() override;
    /// The line, then the travel.
    void onStep() override;
};

}  // namespace wildhop
