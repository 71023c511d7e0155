/*
 * Moves an object along a list of points by interpolating each leg against the clock. `begin`
 * fills a Leg and `step` reads and rewrites it on later calls, so `begin` must come first and both
 * need times from the same clock. End points are copied when a leg starts, so a waypoint that
 * moves mid-leg has no effect on that leg.
 */
#include "mechanisms/WaypointTravel.h"

#include "platform/Transform.h"

namespace wildhop {

namespace {

const Transform* waypoint(const std::vector<Ref<Transform>>& listPoint, int index) {
    if (index < 0 || static_cast<size_t>(index) >= listPoint.size()) {
        return nullptr;
    }
    return listPoint[static_cast<size_t>(index)].get();
}

}  // namespace

void WaypointTravel::begin(Leg& leg, const Transform& object,
                           const std::vector<Ref<Transform>>& listPoint, float now) {
    leg.startPoint = object.position();
    leg.indexPoint = 0;
    const Transform* first = waypoint(listPoint, 0);
    // With no usable first waypoint the leg ends where it starts.
    leg.endPoint = first ? first->position() : leg.startPoint;
    leg.startTime = now;
}

void WaypointTravel::step(Leg& leg, Transform& object, const std::vector<Ref<Transform>>& listPoint,
                          float duration, float now) {
    if (listPoint.empty()) {
        return;
    }
    // A zero duration arrives at once rather than dividing by nothing.
    const float t = duration > 0 ? (now - leg.startTime) / duration : 1;
    object.setPosition(Vec3::lerp(leg.startPoint, leg.endPoint, t));
    if (!(object.position() == leg.endPoint)) {
        return;
    }
    const int count = static_cast<int>(listPoint.size());
    // The direction is settled before the next index is taken: three waypoints give 0, 1, 2, 1, 0.
    if (leg.indexPoint == 0) {
        leg.direction = 1;
    }
    if (leg.indexPoint + 1 == count) {
        leg.direction = -1;
    }
    const Transform* next = waypoint(listPoint, leg.indexPoint + leg.direction);
    if (count == 1 || !next) {
        return;  // a single waypoint (or one gone): the object stays where it arrived
    }
    leg.startTime = now;
    leg.startPoint = leg.endPoint;
    leg.indexPoint += leg.direction;
    leg.endPoint = next->position();
}

}  // namespace wildhop
