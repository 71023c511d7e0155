#pragma once

#include "platform/Math.h"

namespace wildhop {

class Transform;

/// The flight of a taken pickup to its counter's icon, shared by coins and ammunition: the
/// pickup closes a growing share of the gap every frame and arrives once it is no more than
/// 0.4 below and left of the icon.
struct IconFlight {
    /// The speed factor a pickup starts its flight with.
    static constexpr float kStartSpeed = 1.5f;

    /// One frame of flight of `pickup` towards `target` (world point); `speed` grows by 10
    /// per second, `distanceX`/`distanceY` receive the gap. True once arrived: the caller
    /// destroys the pickup (and `speed` is back at the start value).
    static bool step(Transform& pickup, Vec3 target, float dt, float& speed, float& distanceX,
                     float& distanceY);
};

}  // namespace wildhop
