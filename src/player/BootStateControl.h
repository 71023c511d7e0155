#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/render/Animator.h"

namespace wildhop {

class PlayerController;

/// The boot sprite: follows its target every physics step, faces like it, mirrors the
/// player's animation, and is drawn in front only while the boot is on.
class BootStateControl final : public Behaviour {
    WILDHOP_COMPONENT(BootStateControl)

private:
    Ref<PlayerController> playerControl;

public:
    /// What the sprite follows, normally the player.
    Ref<SceneObject> target;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;

private:
    Ref<Animator> playerAnimator;

public:
    /// Finds the player and the own animator.
    void onStart() override;
    /// Sorting layer, follow, facing and animation.
    void onStep() override;
    /// Turns the sprite to face left.
    void RotateLeft();
    /// Turns the sprite to face right.
    void RotateRight();
};

}  // namespace wildhop
