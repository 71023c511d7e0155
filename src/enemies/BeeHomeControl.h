#pragma once

#include "enemies/EnemyRules.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop {

class PlayerController;

/// The beehive: releases a bee every 4 s while the player is within 4 units horizontally.
/// A hive of a boss fight releases none by distance and cannot be shot; when it lands on a
/// "wall" it flashes red, releases two bees 1 s apart and disappears.
class BeeHomeControl final : public Behaviour {
    WILDHOP_COMPONENT(BeeHomeControl)

public:
    /// The hive has been shot; it releases no more bees by distance.
    bool isDie = false;

private:
    bool isGen = true;

public:
    /// The bee to spawn (carries a BeeMonsterControl).
    Ref<SceneObject> beeMonster;

private:
    float distance = 0;
    Ref<PlayerController> player;

public:
    /// The hive belongs to a boss fight.
    bool isInBoss = false;
    void describe(Fields& f) override;

private:
    bool killCounted = false;
    Ref<BoxCollider> myCollider;
    Ref<SpriteRenderer> mySprite;

public:
    void onStart() override;
    void onFrame() override;
    void onContactBegin(const Contact& contact) override;
    void onOverlapBegin(Collider& other) override;
    /// Spawns a copy of the bee at the hive, unrotated.
    void BeeBorn();
    void Die();
    enemy::View view();

private:
    Routine BeeBornCo();
    Routine ChangeColor();
};

}  // namespace wildhop
