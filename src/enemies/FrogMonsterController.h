#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"

namespace wildhop {

class GameController;
class PlayerController;

/// The frog: rests 2.7 s, crouches 0.9 s, leaps and lands in 1.5 s, turning back at the ends
/// of its range. It faces by its scale. Even a hurt player stomps it.
class FrogMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(FrogMonsterController)

public:
    /// Right end of the frog's range, world x.
    float maxX = 0;
    /// Left end of the frog's range, world x.
    float minX = 0;

private:
    int direction = -1;  // the sign of the leap's sideways force
    Ref<Animator> myAnimator;
    Ref<PlayerController> playerControl;
    Ref<GameController> gameControl;
    Ref<BoxCollider> myCollider;
    Ref<PhysicsBody> myRigidbody;

public:
    /// The player's layer, for the stomp probes.
    LayerMask playerLayer;
    void describe(Fields& f) override;

private:
    bool isRaycast = false;
    bool isDie = false;
    bool isMove = true;
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
    int Direction() const { return direction; }

private:
    Routine Jump();
};

}  // namespace wildhop
