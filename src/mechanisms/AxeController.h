#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Transform.h"
#include "platform/render/LineRenderer.h"

namespace wildhop {

class PlayerController;

/// A swinging axe: turns its blade away from the pivot it hangs from, draws its rope, and
/// hurts the player on touch, knocking it to the right, unless the player is undying. The
/// swing itself comes from the physics set-up, not from here.
class AxeController final : public Behaviour {
    WILDHOP_COMPONENT(AxeController)

public:
    /// The pivot the axe hangs from.
    Ref<Transform> fixedPoint;

private:
    Vec3 currentVector;
    float angle = 0;
    Ref<PlayerController> player;

public:
    /// Colour of the rope.
    Color mat = Color(0.36f, 0.25f, 0.15f, 1);

private:
    Ref<LineRenderer> lineRenderer;

public:
    /// Where the rope starts.
    Ref<SceneObject> posLine;
    void describe(Fields& f) override;

    float Angle() const { return angle; }
    /// Makes the rope (and puts every line of the scene on the ground layer).
    void createLine();

    /// Finds the player.
    void onStart() override;
    /// Turns the blade and draws the rope.
    void onFrame() override;
    /// The player (not hurt, not undying) is hurt and knocked right.
    void onOverlapBegin(Collider& other) override;
};

}  // namespace wildhop
