#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Spins an object about its own z axis at 1000 degrees per second, or rocks it 9 degrees to
/// either side of where it stood at 30 degrees per second. A thrown banana spins with it
/// until it meets a wall, which removes the behaviour.
class RotateControl final : public Behaviour {
    WILDHOP_COMPONENT(RotateControl)

public:
    /// true: spin; false: rock.
    bool isNormal = false;

private:
    float timeDirection = 0.3f;
    int direction = 1;

public:
    void describe(Fields& f) override;
    /// The rocking starts with a 0.3 s swing in the positive sense.
    void onStart() override;
    /// One frame of spin or rocking.
    void onFrame() override;
};

}  // namespace wildhop
