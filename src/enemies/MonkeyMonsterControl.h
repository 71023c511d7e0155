#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The monkey: always faces the player and throws a spinning banana at it every 1.5 s, at any
/// distance and for as long as it exists. Touching it does nothing; only a shot kills it.
class MonkeyMonsterControl final : public Behaviour {
    WILDHOP_COMPONENT(MonkeyMonsterControl)

private:
    Ref<PlayerController> player;

public:
    /// The banana to throw (carries a BananaControl, a RotateControl and a physics body).
    Ref<SceneObject> banana;
    void describe(Fields& f) override;

private:
    int direction = 1;  // +1: the player is level with it or to its left; −1: to its right
    bool isThrow = true;
    float distance = 0;
    bool isDie = false;
    Ref<Animator> myAnimator;
    Ref<BoxCollider> myCollider;
    bool killCounted = false;

public:
    void onStart() override;
    /// Faces the player and starts a throw when one may start; also while dying.
    void onFrame() override;
    /// The bullet rule only.
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
    int Direction() const { return direction; }

private:
    Routine ThrowBanana();
};

}  // namespace wildhop
