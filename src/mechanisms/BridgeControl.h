#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace wildhop {

/// A swinging bridge: swings between two ends along an arc that dips 1.7 below the straight
/// line, slow near the ends and fast in the middle like a pendulum, for ever.
class BridgeControl final : public Behaviour {
    WILDHOP_COMPONENT(BridgeControl)

public:
    /// The two ends of the swing.
    Ref<Transform> startPos;
    Ref<Transform> endPos;

private:
    Vec3 startPoint;
    Vec3 endPoint;
    Vec3 currentPoint;
    float increment = 0;

public:
    /// Depth of the arc at the middle of a swing (negative: below the straight line).
    float height = -1.7f;
    /// Progress per physics step of the very first step (0.015 when left at 0); after that
    /// chosen every step by the distance to the nearer end.
    float incre = 0;
    void describe(Fields& f) override;

    void onStart() override;
    /// One step along the arc.
    void onStep() override;
};

}  // namespace wildhop
