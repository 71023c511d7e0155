#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/render/LineRenderer.h"

namespace wildhop {

/// Draws a rope from an anchor to any hanging object.
class LineRendererControl final : public Behaviour {
    WILDHOP_COMPONENT(LineRendererControl)

public:
    /// Colour of the rope.
    Color mat = Color(0.36f, 0.25f, 0.15f, 1);

private:
    Ref<LineRenderer> lineRenderer;

public:
    /// Where the rope starts.
    Ref<SceneObject> posLine;
    void describe(Fields& f) override;

    /// Makes the rope (and puts every line of the scene on the ground layer).
    void createLine();
    /// The rope follows the object.
    void onStep() override;
};

}  // namespace wildhop
