#include "items/IconFlight.h"

#include "platform/Transform.h"

namespace wildhop {

namespace {

constexpr float kSpeedGain = 10;  // flight speed factor gained per second
constexpr float kArrival = 0.4f;  // how far below or left of the icon counts as arrived

}  // namespace

bool IconFlight::step(Transform& pickup, Vec3 target, float dt, float& speed, float& distanceX,
                      float& distanceY) {
    speed += dt * kSpeedGain;
    Vec3 at = pickup.position();
    distanceX = target.x - at.x;
    distanceY = target.y - at.y;
    pickup.translateLocal(Vec3(distanceX, distanceY, 0) * (dt * speed));
    at = pickup.position();
    if (at.y >= target.y - kArrival && at.x >= target.x - kArrival) {
        speed = kStartSpeed;
        return true;
    }
    return false;
}

}  // namespace wildhop
