/*
 * Carries a taken pickup to its counter's icon. takeOff frees it from physics, then fly runs once
 * per frame on the caller's own speed variable, which keeps the acceleration from one call to the
 * next.
 */
#include "items/IconFlight.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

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
    // A speed of 1.5 and a dt of 0.02 give 1.7 after the gain, so this step closes 0.034 of the
    // gap.
    pickup.translateLocal(Vec3(distanceX, distanceY, 0) * (dt * speed));
    at = pickup.position();
    // For an icon at (10, 5) this needs x of at least 9.6 and y of at least 4.6; there is no upper
    // limit, so an overshoot also counts.
    if (at.y >= target.y - kArrival && at.x >= target.x - kArrival) {
        speed = kStartSpeed;
        return true;
    }
    return false;
}

void IconFlight::takeOff(SceneObject& pickup, BoxCollider* collider) {
    if (collider) {
        collider->setTrigger(true);
    }
    if (PhysicsBody* body = pickup.get<PhysicsBody>()) {
        pickup.engine().destroy(*body);
    }
}

bool IconFlight::fly(SceneObject& pickup, const Transform* icon, float dt, float& speed,
                     float& distanceX, float& distanceY) {
    if (!icon || step(pickup.transform(), icon->position(), dt, speed, distanceX, distanceY)) {
        pickup.engine().destroy(pickup);
        return true;
    }
    return false;
}

}  // namespace wildhop
