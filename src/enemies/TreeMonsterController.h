#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The tree monster: bobs up and down its range at 0.7 units per second, pausing 0.7 s at
/// each end, and flips its sprite every 0.3 s. It cannot be stomped; its overlaps hurt.
class TreeMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(TreeMonsterController)

private:
    bool isDie = false;
    bool isMove = true;

public:
    /// The vertical range, world y.
    float minY = 0;
    float maxY = 0;
    void describe(Fields& f) override;

private:
    int directionY = 1;
    float timeRotate = 0.3f;  // seconds to the next sprite flip
    Ref<PlayerController> player;
    Ref<Animator> myAnimator;
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;
    /// Moves again after the pause at an end.
    void TimeDelay();
    void Die();
    enemy::View view();
    bool IsMove() const { return isMove; }
};

}  // namespace wildhop
