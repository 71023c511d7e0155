/*
 * Moves the camera toward the player in each physics step and adjusts its view size in each frame.
 * onStep smooths the position, clamps it to the bounds and then adds the jitter, for which Shake
 * only sets the time left. onFrame watches whether the player is active and uses a countdown and
 * two flags to choose between ZoomIn and ZoomOut.
 */
#include "control/CameraFollow.h"

#include <algorithm>

#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kNarrowScreenAspect = 1.4f;  // 4:3 and the like see less to the sides
constexpr float kNarrowScreenWidening = 2;
constexpr float kDefaultMinY = -0.63f;
constexpr float kLookAbove = 0.9f;
constexpr float kRestZ = -10;
constexpr float kShakeAmplitude = 0.08f;
constexpr float kShakeSeconds = 2;
constexpr float kWidestSize = 5;
constexpr float kIdleBeforeZoom = 3;

}  // namespace

void CameraFollow::describe(Fields& f) {
    f("maxX", maxX);
    f("minX", minX);
    f("minY", minY);
}

void CameraFollow::onStart() {
    if (engine().screen().aspect() <= kNarrowScreenAspect) {
        // On a 4:3 screen (about 1.33) the default minX of −1.07 becomes −3.07.
        maxX += kNarrowScreenWidening;
        minX -= kNarrowScreenWidening;
    }
    player = engine().findWithTag(kPlayerTag);
    playerControl = engine().findFirst<PlayerController>();
    if (minY == 0) {
        minY = kDefaultMinY;
    }
    smoothtimeX = 0.05f;
    smoothTimeY = 0.3f;
}

void CameraFollow::onFrame() {
    const PlayerController* control = playerControl.get();
    if (control && control->IsActive()) {
        timeToZoom = kIdleBeforeZoom;
        isZoomIn = false;
        isZoomOut = true;
    } else {
        timeToZoom -= engine().time().deltaTime();
        isZoomIn = timeToZoom < 0;
        if (isZoomIn) {
            ZoomIn();
        }
    }
    // Widening runs on after the player stops. From 4.2 to 5 at 0.4 per second takes about two
    // seconds, less than the three idle seconds before narrowing starts, so the two do not pull
    // against each other.
    if (isZoomOut) {
        ZoomOut();
    }
}

void CameraFollow::ZoomIn() {
    Camera* camera = engine().mainCamera();
    if (!camera) {
        return;
    }
    float& size = camera->orthographicSize;
    if (size > camSizeMin) {
        // With a frame time of 0.02 s the size drops by 0.4 × 0.02 = 0.008, so the last step can
        // end slightly below camSizeMin.
        size = math::lerp(size, size - increment, timeLerp * engine().time().deltaTime());
    } else {
        isZoomIn = false;
    }
}

void CameraFollow::ZoomOut() {
    Camera* camera = engine().mainCamera();
    if (!camera) {
        return;
    }
    float& size = camera->orthographicSize;
    if (size < kWidestSize) {
        size = math::lerp(size, size + increment, timeLerp * engine().time().deltaTime());
    } else {
        isZoomOut = false;
    }
}

void CameraFollow::onStep() {
    const PlayerController* control = playerControl.get();
    if (control && control->IsDead()) {
        return;  // the camera stays where the player died, shake included
    }
    const SceneObject* followed = player.get();
    if (!followed) {
        return;
    }
    const float dt = engine().time().deltaTime();
    const Vec3 here = transform().position();
    const Vec3 target = followed->transform().position();
    // velocity carries the smoothing speed from one step to the next, so it must outlive the call.
    float x = math::smoothDamp(here.x, target.x, velocity.x, smoothtimeX, dt);
    float y = math::smoothDamp(here.y, target.y + kLookAbove, velocity.y, smoothTimeY, dt);
    // maxX is applied last and wins if the bounds ever cross.
    x = std::min(std::max(x, minX), maxX);
    if (y <= minY) {
        y = minY;
    }
    transform().setPosition({x, y, here.z});

    if (shakeIntensity > 0) {
        originalPos = {x, y, kRestZ};
        transform().setPosition(originalPos);
        // Each offset starts from the followed point with z at −10, so the jitter in z does not
        // build up.
        transform().setPosition(originalPos +
                                engine().random().insideUnitSphere() * kShakeAmplitude);
        shakeIntensity -= dt;
    } else {
        shakeIntensity = 0;
        originalPos = {x, y, kRestZ};
        transform().setPosition(originalPos);
    }
}

void CameraFollow::Shake() {
    shakeIntensity = kShakeSeconds;
}

}  // namespace wildhop
