#pragma once

#include "bosses/BossRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class Animator;
class PlayerController;
class SpriteRenderer;

/// The third boss: walks the floor, turning at every "wall", and only then can shots hurt
/// it. After 5 s of walking (7 to 10 s later on) it releases a monster, stands for 0.3 s
/// and climbs, drifting backwards, for 7 to 14 s, immune. Ten shots bring it down; its
/// payout is 303 coins, and then the level is won. It stays in the scene.
class Boss3 final : public Behaviour {
    WILDHOP_COMPONENT(Boss3)

private:
    Ref<BoxCollider> myCollider;
    bool isNormal = false;
    bool isStartSpecial = false;
    bool isSpecial = false;
    bool isDie = false;
    Ref<Animator> myAnimator;
    Ref<PlayerController> player;

public:
    /// Seconds of the normal phase left before the next special attack.
    float timeChageState = 5;
    /// The monster released at the start of each special attack.
    Ref<SceneObject> enemy;
    /// Shown during the payout; the payout coins start at it.
    Ref<SceneObject> coinBox;
    /// The coin template of the payout (carries CoinItemController).
    Ref<SceneObject> coinItem;
    /// Hit points.
    int blood = boss::kBlood;
    void describe(Fields& f) override;

private:
    Ref<SpriteRenderer> mySprite;

public:
    void onStart() override;
    void onFrame() override;
    void onStep() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;

    /// One special attack; `normal` is not used (callers pass 0).
    Routine ChangeStateCo(int normal);
    /// Starts the defeat; a boss already defeated stays so (one payout, one win).
    void Die();
    /// The red flashing of a hit.
    Routine ChangeColor();
    /// The payout from step `i` on.
    Routine NextLevel(int i);

    boss::View view();
    bool IsNormal() const { return isNormal; }
    bool IsStartSpecial() const { return isStartSpecial; }
    bool IsSpecial() const { return isSpecial; }
    bool IsDie() const { return isDie; }

private:
    void setPhase(bool normal, bool startSpecial, bool special);
};

}  // namespace wildhop
