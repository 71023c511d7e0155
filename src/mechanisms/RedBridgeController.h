#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop {

/// A fading bridge: after its delay it fades out and in for ever, a cycle of 3.5 s, and can
/// be stood on only while its opacity is above 0.3.
class RedBridgeController final : public Behaviour {
    WILDHOP_COMPONENT(RedBridgeController)

public:
    /// Seconds before the fading begins.
    float timeDelay = 0;
    void describe(Fields& f) override;

private:
    float alpha = 1;
    int direction = 1;
    Ref<SpriteRenderer> sr;
    Ref<BoxCollider> myCollider;

public:
    float Alpha() const { return alpha; }
    /// Fetches the sprite and the solid box.
    void onStart() override;
    /// One frame of fading.
    void onFrame() override;
};

}  // namespace wildhop
