#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class GameController;
class PlayerController;

/// The walking mushroom: walks to and fro across its range at 2 units per second, turning
/// at the ends and wherever it loses the ground. A stomp, a shot, a "Huc" object or an
/// undying player kills it; any other touch by the player hurts the player.
class MushroomController final : public Behaviour {
    WILDHOP_COMPONENT(MushroomController)

public:
    /// Right end of the walking range, world x.
    float maxX = 0;
    /// Left end of the walking range, world x.
    float minX = 0;

private:
    int direction = -1;
    Ref<Animator> myAnimator;
    Ref<PlayerController> playerControl;
    Ref<GameController> gameControl;
    bool isGround = false;

public:
    /// The ground layers.
    LayerMask whatisGround;

private:
    Ref<CircleCollider> myCollider;

public:
    /// The layers the stomp probes test: the player's.
    LayerMask playerLayer;
    void describe(Fields& f) override;

private:
    bool isRaycast = false;
    bool isDie = false;
    bool killCounted = false;  // the first death announced the kill; repeats only sound

public:
    /// Right end of the range; a struck question block or brick may pull it in.
    float MaxX() const { return maxX; }
    void MaxX(float value) { maxX = value; }
    /// Left end of the range; a struck question block or brick may pull it in.
    float MinX() const { return minX; }
    void MinX(float value) { minX = value; }
    /// −1 on start, negated at every turn; the walk itself follows the facing.
    int Direction() const { return direction; }
    void Direction(int value) { direction = value; }

    /// Fetches its own animator and collider; finds the player and the level controller.
    void onStart() override;
    /// Ground test, stomp probes, range clamp, then turning and walking while alive.
    void onFrame() override;
    /// Touch rule, then "Huc" rule.
    void onContactBegin(const Contact& contact) override;
    /// Bullet rule, "Huc" rule, then the touch rule while not dying.
    void onOverlapBegin(Collider& other) override;

    /// The death routine.
    void Die();

    /// Its own fields, for the shared enemy rules.
    enemy::View view();
};

}  // namespace wildhop
