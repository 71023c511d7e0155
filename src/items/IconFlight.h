#pragma once

#include "platform/Math.h"

namespace wildhop {

class BoxCollider;
class SceneObject;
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

    /// The start of the flight of a taken pickup: its collider turns into a trigger and its
    /// body goes, so that nothing stops it on the way. An unset collider is passed over.
    static void takeOff(SceneObject& pickup, BoxCollider* collider);
    /// One frame of flight of a taken pickup to `icon`: it is destroyed on arrival, and at once
    /// when there is no icon to fly to (it was counted when taken). True once destroyed.
    static bool fly(SceneObject& pickup, const Transform* icon, float dt, float& speed,
                    float& distanceX, float& distanceY);
};

}  // namespace wildhop
