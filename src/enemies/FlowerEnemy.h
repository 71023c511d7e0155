#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The flower: stands in place, always turned towards the player, and bites whoever touches
/// it, pushing the player away from itself.
class FlowerEnemy final : public Behaviour {
    WILDHOP_COMPONENT(FlowerEnemy)

private:
    Ref<Animator> myAnimator;
    Ref<BoxCollider> myCollider;
    Ref<PlayerController> player;
    bool isDie = false;
    bool killCounted = false;

public:
    void onStart() override;
    /// Faces the player; also while dying.
    void onFrame() override;
    /// The bite.
    void onContactBegin(const Contact& contact) override;
    /// The bullet rule only.
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
};

}  // namespace wildhop
