#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"

namespace wildhop {

class PlayerController;

/// The bee: each frame closes a growing share of its distance to the player, so it homes in
/// ever faster. Its touch hurts even an undying player.
class BeeMonsterControl final : public Behaviour {
    WILDHOP_COMPONENT(BeeMonsterControl)

private:
    Ref<PlayerController> player;
    float incre = 0;

public:
    /// The player's layer, for the stomp probes.
    LayerMask playerLayer;
    void describe(Fields& f) override;

private:
    bool isRaycast = false;
    bool isDie = false;
    bool killCounted = false;
    Ref<BoxCollider> myCollider;

public:
    void onStart() override;
    /// Homing and facing while alive; the stomp probes in every frame.
    void onFrame() override;
    void onOverlapBegin(Collider& other) override;
    void Die();
    enemy::View view();
    /// The share of the remaining distance closed in a frame.
    float Incre() const { return incre; }
};

}  // namespace wildhop
