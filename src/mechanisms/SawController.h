#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class PlayerController;

/// A spinning saw: turns 500 degrees a second clockwise and hurts the player on touch,
/// knocking it to the left, unless the player is undying.
class SawController final : public Behaviour {
    WILDHOP_COMPONENT(SawController)

private:
    Ref<PlayerController> player;

public:
    /// Finds the player.
    void onStart() override;
    /// One frame of spin.
    void onFrame() override;
    /// The player (not hurt, not undying) is hurt and knocked left.
    void onOverlapBegin(Collider& other) override;
};

}  // namespace wildhop
