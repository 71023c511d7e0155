#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class GameController;
class PlayerController;

/// The blue mushroom: walks its range like the walking mushroom, with no ground test, and
/// cannot be stomped: landing on it hurts like any other touch.
class BuleMushroomMonster final : public Behaviour {
    WILDHOP_COMPONENT(BuleMushroomMonster)

public:
    /// Right end of the walking range, world x.
    float maxX = 0;
    /// Left end of the walking range, world x.
    float minX = 0;
    void describe(Fields& f) override;

private:
    int direction = -1;
    Ref<Animator> myAnimator;
    Ref<PlayerController> playerControl;
    Ref<GameController> gameControl;
    Ref<CircleCollider> myCollider;
    bool isDie = false;
    bool killCounted = false;

public:
    void onStart() override;
    /// Range clamp, turning and walking while alive.
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
    int Direction() const { return direction; }
};

}  // namespace wildhop
