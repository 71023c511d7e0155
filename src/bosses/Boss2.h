#pragma once

#include "bosses/BossRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class Animator;
class PlayerController;
class SpriteRenderer;

/// The second boss's hits, defeat and payout (its attacks are Boss2Control's). Ten shots
/// bring it down; its payout is 301 coins, and then the level is won. It stays in the scene.
class Boss2 final : public Behaviour {
    WILDHOP_COMPONENT(Boss2)

private:
    Ref<PlayerController> player;

public:
    /// Shown during the payout; the payout coins start at it.
    Ref<SceneObject> coinBox;
    /// The coin template of the payout (carries CoinItemController).
    Ref<SceneObject> coinItem;
    /// Hit points.
    int blood = boss::kBlood;
    void describe(Fields& f) override;

private:
    bool isDie = false;
    Ref<Animator> myAnimator;
    Ref<SpriteRenderer> mySprite;

public:
    /// Whether the boss is defeated.
    bool IsDie() const { return isDie; }

    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;

    /// Starts the defeat; a boss already defeated stays so (one payout, one win).
    void Die();
    /// The red flashing of a hit.
    Routine ChangeColor();
    /// The payout from step `i` on.
    Routine NextLevel(int i);

    boss::View view();
};

}  // namespace wildhop
