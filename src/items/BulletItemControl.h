#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class GameController;
class GameDataController;

/// One bullet for the player's stock: taken by the player's touch, counted once and saved,
/// then it flies to the bullet counter's icon like a coin (without the magnet's pull). A
/// released one lands on the first thing it overlaps that is not the player.
class BulletItemControl final : public Behaviour {
    WILDHOP_COMPONENT(BulletItemControl)

private:
    Ref<GameDataController> gameData;
    Ref<GameController> gameControl;
    Ref<Transform> bulletPos;
    bool isCollected = false;
    float distanceX = 0;
    float distanceY = 0;
    float speed = 1.5f;
    Ref<BoxCollider> myCollider;

public:
    /// Taken and flying to the icon; the bobbing stops then.
    bool IsCollected() const { return isCollected; }

    /// Finds the game data, the level controller and the "Bullet icon".
    void onStart() override;
    /// The flight to the icon.
    void onFrame() override;
    /// Taken by the player, hurt or not.
    void onContactBegin(const Contact& contact) override;
    /// Taken by the player; any other overlap off the player's layers lands it.
    void onOverlapBegin(Collider& other) override;

private:
    void taken();
};

}  // namespace wildhop
