#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class PlayerController;

/// The monkey's banana: hurts the player it hits and is gone; a wall stops its spin, takes
/// its sting and removes it 0.1 s later.
class BananaControl final : public Behaviour {
    WILDHOP_COMPONENT(BananaControl)

private:
    bool isActive = true;
    Ref<PlayerController> player;

public:
    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    /// Whether it can still hurt.
    bool IsActive() const { return isActive; }
};

}  // namespace wildhop
