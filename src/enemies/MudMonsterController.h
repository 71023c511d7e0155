#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The mud monster: walks a horizontal range, or crawls around the edge of a rectangle with a
/// quarter turn at each corner. It cannot be stomped; only its overlaps hurt.
class MudMonsterController final : public Behaviour {
    WILDHOP_COMPONENT(MudMonsterController)

public:
    /// The rectangle, in local coordinates (relative to the parent).
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    /// True: walk the x range; false: crawl around the rectangle's edge.
    bool isNormal = true;
    /// Walking speed, units per second; 0 becomes 0.8 on start. Only when walking.
    float speed = 0;
    void describe(Fields& f) override;

private:
    Ref<PlayerController> player;
    Ref<Animator> myAnimator;
    Ref<BoxCollider> myCollider;
    bool isDie = false;
    bool killCounted = false;

public:
    void onStart() override;
    void onFrame() override;
    /// The touch rule (no dying test) and the bullet rule.
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
};

}  // namespace wildhop
