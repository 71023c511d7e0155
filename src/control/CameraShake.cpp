/*
 * Jitters its own object around a saved rest position while a countdown started by Shake runs. The
 * rest position is saved only in frames without a shake, so one such frame has to come first.
 */
#include "control/CameraShake.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr float kShakeAmplitude = 0.05f;
constexpr float kShakeSeconds = 2;
constexpr float kRestZ = -10;

}  // namespace

void CameraShake::onCreate() {
    camTransform = transform();
}

void CameraShake::onFrame() {
    camTransform = transform();
    Transform& own = transform();
    if (shakeIntensity > 0) {
        // Offsets start from the saved position, not the current one, so they do not add up.
        own.setLocalPosition(originalPos + engine().random().insideUnitSphere() * kShakeAmplitude);
        shakeIntensity -= engine().time().deltaTime();
    } else {
        shakeIntensity = 0;
        const Vec3 at = own.localPosition();
        originalPos = {at.x, at.y, kRestZ};
        own.setLocalPosition(originalPos);
    }
}

void CameraShake::Shake() {
    shakeIntensity = kShakeSeconds;
}

}  // namespace wildhop
