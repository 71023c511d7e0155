#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class PlayerController;

/// The ball: moves up and down between two heights by a fixed distance per frame, pulsing in
/// size between 0.7 and 1. It cannot be stomped, and its touch hurts even an undying player.
/// It has no dying flag: a shot ball keeps moving and pulsing while it falls.
class BallMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(BallMonsterController)

public:
    /// The vertical range, world y.
    float minY = 0;
    float maxY = 0;
    /// Distance moved per frame (not per second).
    float speed = 0;
    void describe(Fields& f) override;

private:
    int direction = 1;
    int directionScale = -1;
    Ref<PlayerController> player;
    Ref<BoxCollider> myCollider;
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
};

}  // namespace wildhop
