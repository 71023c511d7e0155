#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// The chicken's shot: flies 0.1 units per frame along its local left and is gone after 5 s.
/// The player's own reaction to its tag "ChickenBullet" hurts the player and removes it.
class ChickenBulletController final : public Behaviour {
    WILDHOP_COMPONENT(ChickenBulletController)

public:
    void onStart() override;
    void onFrame() override;
};

}  // namespace wildhop
