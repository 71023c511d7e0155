#pragma once

#include <vector>

#include "bosses/BossRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace wildhop {

class Animator;
class PlayerController;
class SpriteRenderer;

/// The first boss: flies in along a path of waypoints, then shuttles between two points,
/// 5 s a leg, and at each end releases one of the two monsters it carries. Ten shots bring
/// it down; its payout is 101 coins, and then the level is won.
class Boss1 final : public Behaviour {
    WILDHOP_COMPONENT(Boss1)

public:
    /// Hit points.
    int blood = boss::kBlood;

private:
    Ref<PlayerController> playerControl;

public:
    /// The entry path's waypoints, in order.
    std::vector<Ref<Transform>> listPoint;
    /// The two ends of the shuttle.
    std::vector<Ref<Transform>> listPoint2;

private:
    Vec3 startPoint;
    Vec3 endPoint;
    int indexPoint = 0;
    float startTime = 0;

public:
    /// Seconds per leg of the entry path; the shuttle takes 5.
    float duration = 1.5f;

private:
    bool isIntro = true;
    bool isNormal = false;
    bool isDie = false;

public:
    /// The monster released at the far end (a ≠ 0): it falls with gravity 2 on a solid circle.
    Ref<SceneObject> enemy1;
    /// The monster released for a = 0: it falls with gravity 3.
    Ref<SceneObject> enemy2;
    /// The carried monsters as shown on the boss: entry a appears at the end of a leg and
    /// goes when monster a is released at its place.
    std::vector<Ref<SceneObject>> listEnemys;
    /// Shown during the payout; the payout coins start at it.
    Ref<SceneObject> coinBox;
    /// The coin template of the payout (carries CoinItemController).
    Ref<SceneObject> coinItem;
    void describe(Fields& f) override;

private:
    Ref<Animator> myAnimator;
    Ref<SpriteRenderer> mySprite;

public:
    void onStart() override;
    void onStep() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;

    /// Starts the defeat; a boss already defeated stays so (one payout, one win).
    void Die();
    /// The red flashing of a hit.
    Routine ChangeColor();
    /// The payout from step `i` on.
    Routine NextLevel(int i);
    /// Releases carried monster `a` once the boss is at world x 0 or beyond (20 s at most).
    Routine CreateNewEnemy(int a);
    /// Shuttling again after a release.
    void delay();

    boss::View view();
    bool IsDie() const { return isDie; }
    bool IsIntro() const { return isIntro; }
    bool IsNormal() const { return isNormal; }

private:
    void mirror();
    void release(int a);
};

}  // namespace wildhop
