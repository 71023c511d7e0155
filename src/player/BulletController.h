#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class GameController;
class PlayerController;

/// A player's bullet: flies straight along its own x axis at 10 units per second until a
/// wall or a "Huc" object (or an enemy) stops it and sends it back to the pool.
class BulletController final : public Behaviour {
    WILDHOP_COMPONENT(BulletController)

private:
    Ref<PlayerController> playerControl;
    Ref<GameController> gameCotrol;
    int direction = 1;
    float speed = 10;

public:
    /// Finds the player and the level; the direction from the player's facing.
    void onStart() override;
    /// +1 (right) when `directionPlayer` is exactly 0, else −1.
    void checkDirection(float directionPlayer);
    /// Moves along its own x axis at `speed` in `direction`.
    void onFrame() override;
    /// Walls and "Huc" objects stop the bullet and show the impact.
    void onOverlapBegin(Collider& other) override;
};

}  // namespace wildhop
