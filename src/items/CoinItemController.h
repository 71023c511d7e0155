#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class GameController;
class GameDataController;
class PlayerController;

/// A coin: taken by the player's touch, counted once and saved, then it flies ever faster to
/// the coin counter's icon and vanishes there. While the player holds the magnet, a resting
/// coin within 5 units on both axes drifts towards the player.
class CoinItemController final : public Behaviour {
    WILDHOP_COMPONENT(CoinItemController)

private:
    Ref<GameDataController> gameData;
    Ref<GameController> gameControl;
    Ref<PlayerController> player;
    Ref<Transform> coinPos;
    bool isCollected = false;
    float distanceX = 0;
    float distanceY = 0;
    float speed = 1.5f;
    bool isMove = true;
    Ref<BoxCollider> myCollider;

public:
    /// Sends the coin straight to the icon; a boss's payout sets it on every coin it spawns.
    void IsCollected(bool value) { isCollected = value; }

    /// Finds the game data, the level controller, the player and the "Coin icon".
    void onStart() override;
    /// The flight to the icon, then the magnet's pull.
    void onFrame() override;
    /// Taken by the player, hurt or not.
    void onContactBegin(const Contact& contact) override;
    /// Taken by the player; any other first overlap makes the collider solid (landing).
    void onOverlapBegin(Collider& other) override;

private:
    void taken();
};

}  // namespace wildhop
