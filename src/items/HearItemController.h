#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// A heart: one more life for the player, up to the level's maximum, on touch. A released
/// heart falls through everything until it meets a wall, where it lands.
class HearItemController final : public Behaviour {
    WILDHOP_COMPONENT(HearItemController)

public:
    /// Taken by the player, hurt or not.
    void onContactBegin(const Contact& contact) override;
    /// Taken by the player; a "wall" lands it.
    void onOverlapBegin(Collider& other) override;

private:
    void taken();
};

}  // namespace wildhop
