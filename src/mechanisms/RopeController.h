#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"

namespace wildhop {

/// A rope's zone: the rope is solid while the player is inside, so that it can be stood on,
/// and passable again when the player leaves. An "Item" entering makes it solid for good
/// and rests on it.
class RopeController final : public Behaviour {
    WILDHOP_COMPONENT(RopeController)

public:
    /// The rope itself.
    Ref<SceneObject> rope;
    void describe(Fields& f) override;

private:
    Ref<BoxCollider> ropeCollider;
    bool isItemOn = false;

public:
    bool IsItemOn() const { return isItemOn; }
    /// Fetches the rope's box.
    void onStart() override;
    /// The player makes the rope solid; an item makes it solid for good.
    void onOverlapBegin(Collider& other) override;
    /// The player leaving makes it passable again, unless an item lies on it.
    void onOverlapEnd(Collider& other) override;
};

}  // namespace wildhop
