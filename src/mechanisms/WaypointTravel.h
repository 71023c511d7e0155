#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"

namespace wildhop {

class Transform;

/// Back-and-forth travel along a list of waypoints, shared by tethered objects and rope
/// chains: from where the object stands to waypoint 0, then up the list to the last one,
/// down to 0 and so on, each leg in `duration` seconds whatever its length.
struct WaypointTravel {
    /// The travel's state, named as the behaviours name their fields.
    struct Leg {
        Vec3 startPoint;
        Vec3 endPoint;
        int indexPoint = 0;
        float startTime = 0;
        int direction = 1;
    };

    /// Starts the first leg, from the object's position to waypoint 0, at `now`.
    static void begin(Leg& leg, const Transform& object,
                      const std::vector<Ref<Transform>>& listPoint, float now);
    /// Places the object on its leg at `now`; on arrival starts the next leg. A list of one
    /// waypoint keeps the object there; an empty list or a waypoint gone leaves it still.
    static void step(Leg& leg, Transform& object, const std::vector<Ref<Transform>>& listPoint,
                     float duration, float now);
};

}  // namespace wildhop
