#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class PlayerController;

/// The ambush monster: placed inactive, switched on by its zone, then rushes along its local
/// left by a fixed distance per frame, hurting the player on touch. Shots and stomps do not
/// touch it; only an undying player kills it.
class AmazingMonster final : public Behaviour {
    WILDHOP_COMPONENT(AmazingMonster)

private:
    Ref<PlayerController> player;
    float speed = 0.25f;  // units per frame (not per second); 0 once dead
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
    float Speed() const { return speed; }
};

}  // namespace wildhop
