#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class BulletItemControl;

/// The bobbing of an ammunition pickup: after its delay it rises and sinks between two
/// heights at 0.6 units per second, and freezes for good once the pickup is taken.
class BulletTranslate final : public Behaviour {
    WILDHOP_COMPONENT(BulletTranslate)

public:
    /// Seconds before the bobbing starts.
    float timeDelay = 0;
    /// Vertical bounds.
    float minY = 0;
    float maxY = 0;

private:
    float speed = 0.6f;
    int direction = -1;
    bool isMove = false;
    Ref<BulletItemControl> item;

public:
    void describe(Fields& f) override;
    /// Finds the pickup on the same object.
    void onStart() override;
    /// One frame of bobbing.
    void onFrame() override;
};

}  // namespace wildhop
