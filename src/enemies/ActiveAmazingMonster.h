#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

/// The ambush monster's zone: an invisible trigger that switches the monster on when the
/// player walks in.
class ActiveAmazingMonster final : public Behaviour {
    WILDHOP_COMPONENT(ActiveAmazingMonster)

public:
    /// The ambush monster, placed inactive.
    Ref<SceneObject> amazingMonster;
    void describe(Fields& f) override;

    void onOverlapBegin(Collider& other) override;
};

}  // namespace wildhop
