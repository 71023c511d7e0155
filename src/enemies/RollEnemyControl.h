#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The roller: walks at 3 units per second; on seeing the player up to 5 units ahead it winds
/// up for 0.3 s and rolls at 7 units per second for 3 s. Walls turn it back. Only a walking
/// roller can be stomped.
class RollEnemyControl final : public Behaviour {
    WILDHOP_COMPONENT(RollEnemyControl)

private:
    Ref<CircleCollider> myCollider;

public:
    /// Walking. Reset on start, so editor values do not matter.
    bool isNormal = true;
    /// Winding up.
    bool isStartSpecial = false;
    /// Rolling fast.
    bool isSpecial = false;

private:
    bool isRaycast = false;
    bool isRaycast1 = false;
    bool isDie = false;
    bool killCounted = false;

public:
    /// The player's layer, for the stomp probes and the look-ahead.
    LayerMask playerLayer;
    void describe(Fields& f) override;

private:
    int direction = 1;  // the look-ahead points along (−direction, 0)
    Ref<Animator> myAnimator;
    Ref<PlayerController> player;

public:
    void onStart() override;
    /// Walking and its stomp test, the look-ahead, then rolling.
    void onFrame() override;
    /// A "wall" turns it; the player is hurt unless the roller is dying.
    void onContactBegin(const Contact& contact) override;
    /// The bullet rule only.
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
    int Direction() const { return direction; }

private:
    Routine ChangeStateCo();
};

}  // namespace wildhop
