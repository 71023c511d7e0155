#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class Animator;
class Boss2;
class CameraFollow;

/// The second boss's attack rhythm: 4 s after the start and then every 10 s the boss
/// attacks, the camera shakes and two boss hives are dropped at random places in
/// [minX, maxX] at height posY. Sits on an object of its own.
class Boss2Control final : public Behaviour {
    WILDHOP_COMPONENT(Boss2Control)

public:
    /// The two hives, activated and placed at each attack.
    Ref<SceneObject> beeHome1;
    Ref<SceneObject> beeHome2;
    /// The object carrying Boss2.
    Ref<SceneObject> boss;

private:
    Ref<Animator> bossAnimator;

public:
    /// Left limit of the drops, world x.
    float minX = -7;
    /// Right limit of the drops, world x.
    float maxX = 5.23f;
    /// Height of the drops, world y.
    float posY = 14.5f;
    /// Seconds until the next attack.
    float time = 4;
    void describe(Fields& f) override;

private:
    Ref<Boss2> bossControl;
    Ref<CameraFollow> camera;

public:
    void onStart() override;
    void onFrame() override;
    /// Ends the attack animation.
    void BossIdle();

private:
    void drop(const Ref<SceneObject>& hive);
};

}  // namespace wildhop
