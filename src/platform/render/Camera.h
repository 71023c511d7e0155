#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// An orthographic camera. The first active one tagged "MainCamera" is the main camera.
class Camera final : public Component {
    WILDHOP_COMPONENT(Camera)

public:
    Camera() = default;
    void describe(Fields& f) override {
        f("orthographicSize", orthographicSize);
        f("backgroundColor", backgroundColor);
    }

    /// Half the visible height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.45f, 0.75f, 0.95f, 1};
};

}  // namespace wildhop
