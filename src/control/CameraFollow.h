#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace wildhop {

class PlayerController;

/// The level's main camera: glides after the player every physics step within the level's
/// left, right and bottom bounds, shakes on demand, and zooms in while the player idles.
class CameraFollow final : public Behaviour {
    WILDHOP_COMPONENT(CameraFollow)

private:
    Vec2 velocity;
    float smoothtimeX = 0.05f;
    float smoothTimeY = 0.3f;

public:
    /// The object followed: the first tagged "Player", found on start.
    Ref<SceneObject> player;

private:
    Ref<PlayerController> playerControl;
    float camSizeMin = 4.2f;
    float increment = 0.4f;
    float timeLerp = 1;
    float shakeIntensity = 0;
    Vec3 originalPos;
    bool isZoomIn = false;
    bool isZoomOut = false;
    float timeToZoom = 2;

public:
    /// Right bound of the camera's x.
    float maxX = 0;
    /// Left bound of the camera's x.
    float minX = -1.07f;
    /// Lower bound of the camera's y; 0 stands for −0.63.
    float minY = 0;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

    /// Widens the bounds on narrow screens and finds the player.
    void onStart() override;
    /// Zoom: in after the player idled, out as soon as it is steered.
    void onFrame() override;
    /// Follow and shake.
    void onStep() override;
    /// Narrows the view by `increment` per second down to `camSizeMin`.
    void ZoomIn();
    /// Widens the view by `increment` per second up to 5.
    void ZoomOut();
    /// Shakes for two seconds of game time.
    void Shake();
};

}  // namespace wildhop
