#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The chicken: walks its range at 0.8 units per second; on seeing the player up to 10 units
/// ahead it stops and fires a shot, one every 1.3 s while the player stays in sight.
class ChickenMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(ChickenMonsterController)

public:
    /// Right end of the walking range, world x.
    float maxX = 0;
    /// Left end of the walking range, world x.
    float minX = 0;

private:
    int direction = -1;  // the look-ahead points along (direction, 0)
    bool isFire = false;
    bool isDie = false;
    bool isRaycast = false;
    bool isRaycast1 = false;
    bool isMove = true;

public:
    /// The shot (carries a ChickenBulletController).
    Ref<SceneObject> bullet;

private:
    Ref<Animator> myAnimator;

public:
    /// The player's layer, for the look-ahead and the stomp probes.
    LayerMask playerLayer;
    void describe(Fields& f) override;

private:
    Ref<PlayerController> playerControl;
    Ref<BoxCollider> myCollider;
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;
    /// Stops and, half a second later, fires; does nothing while a shot is under way.
    void Fire();
    /// Spawns the shot at the chicken, with the chicken's rotation.
    void DelayFire();
    /// Walks again.
    void StopFire();
    void Die();
    enemy::View view();
    bool IsMove() const { return isMove; }

private:
    Routine FireCo();
};

}  // namespace wildhop
