#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"

namespace wildhop {

class PlayerController;

/// The spider: runs up and down its range at 5 units per second on a thread from its anchor,
/// pausing 1 s at each end. One probe above its head finds a stomping player.
class SpiderMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(SpiderMonsterController)

private:
    bool isDie = false;
    bool isMove = true;
    bool isRaycast = false;

public:
    /// The vertical range, world y.
    float minY = 0;
    float maxY = 0;

private:
    int directionY = 1;
    Ref<PlayerController> player;
    Ref<Animator> myAnimator;

public:
    /// The player's layer, for the stomp probe.
    LayerMask playerLayer;

private:
    Ref<BoxCollider> myCollider;

public:
    /// The thread's colour.
    Color mat = Color::white();

private:
    Ref<LineRenderer> lineRenderer;

public:
    /// The thread's anchor, its top end.
    Ref<SceneObject> posLine;
    void describe(Fields& f) override;

private:
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;
    /// The thread: a child "Line" with a two-point line renderer in world coordinates.
    void createLine();
    /// Moves again after the pause at an end.
    void TimeDelay();
    void Die();
    enemy::View view();
    bool IsMove() const { return isMove; }
};

}  // namespace wildhop
