#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace wildhop {

/// The boss level's drops: every 5 s a copy of `bullet` (the ammunition pickup) appears at
/// one of the drop points, chosen at random, and is gone 4 s later, so at most one copy is in
/// the level at a time.
class BossLevelManager final : public Behaviour {
    WILDHOP_COMPONENT(BossLevelManager)

public:
    /// The object dropped.
    Ref<SceneObject> bullet;
    /// The drop points.
    std::vector<Ref<Transform>> listPoint;
    /// Seconds until the next drop.
    float timeRespawn = 5;
    void describe(Fields& f) override;

    void onFrame() override;
};

}  // namespace wildhop
