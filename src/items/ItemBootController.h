#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class PlayerController;

/// A power-up pickup: on the player's touch it hands its own object name to the player,
/// which grants the power-up of that name (boot, magnet or undying), and goes. A released
/// one lands on the first thing it overlaps that is not the player.
class ItemBootController final : public Behaviour {
    WILDHOP_COMPONENT(ItemBootController)

private:
    Ref<PlayerController> playerControl;
    Ref<BoxCollider> myCollider;

public:
    /// Finds the player and the pickup's box.
    void onStart() override;
    /// Taken by the player, hurt or not.
    void onContactBegin(const Contact& contact) override;
    /// Lands off the player's layers; taken by the player.
    void onOverlapBegin(Collider& other) override;

private:
    void taken();
};

}  // namespace wildhop
