#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The bat: flies back and forth inside a rectangle by a fixed distance per frame, facing the
/// way it flies. Its collider stays as it was when it dies.
class BatMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(BatMonsterController)

public:
    /// The flight rectangle, in local coordinates (relative to the parent).
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    /// Distance moved per frame (not per second) along x and y.
    float vX = 0;
    float vY = 0;

private:
    int directionX = -1;
    int directionY = 1;
    bool isDie = false;
    bool killCounted = false;
    Ref<PlayerController> playerControl;
    Ref<Animator> myAnimator;

public:
    /// The player's layer, for the stomp probes.
    LayerMask playerLayer;
    void describe(Fields& f) override;

private:
    bool isRaycast = false;

public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
};

}  // namespace wildhop
