#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

/// A help zone: shows its hint while the player stands inside.
class HelpController final : public Behaviour {
    WILDHOP_COMPONENT(HelpController)

public:
    /// The hint shown while the player is inside.
    Ref<SceneObject> help;
    void describe(Fields& f) override;

    void onOverlapBegin(Collider& other) override;
    void onOverlapEnd(Collider& other) override;
};

}  // namespace wildhop
