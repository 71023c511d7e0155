#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace wildhop {

/// A small stand-alone shake for the object that carries it: two seconds of jitter of at
/// most 0.05 units, then rest at z = −10.
class CameraShake final : public Behaviour {
    WILDHOP_COMPONENT(CameraShake)

public:
    /// The own transform, taken on creation and every frame.
    Ref<Transform> camTransform;

private:
    float shakeIntensity = 0;
    Vec3 originalPos;

public:
    /// Takes the own transform.
    void onCreate() override;
    /// Jitters while shaking, else rests at z = −10.
    void onFrame() override;
    /// Shakes for two seconds of game time.
    void Shake();
};

}  // namespace wildhop
