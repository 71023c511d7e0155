/*
 * Makes the boot sprite trail its target and copy the player's animation. onStart looks up the
 * player and the object's own animator; onStep then sets the sorting layer, position, facing and
 * animator parameters from their current state.
 */
#include "player/BootStateControl.h"

#include <cmath>

#include "control/Layers.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kFollowRate = 40;  // blend factor per second of step time
const Quat kTurned = Quat::angleAxis(180.0f, Vec3::up());

}  // namespace

void BootStateControl::describe(Fields& f) {
    f("target", target);
}

void BootStateControl::onStart() {
    playerControl = engine().findFirst<PlayerController>();
    playerAnimator = object().get<Animator>();
}

void BootStateControl::onStep() {
    PlayerController* player = playerControl.get();
    if (auto* sprite = object().get<SpriteRenderer>()) {
        sprite->sortingLayer =
            player && player->IsBoot() ? kPlayerSortingLayer : kDefaultSortingLayer;
    }
    if (SceneObject* followed = target.get()) {
        // With a step of 0.02 s, t is 0.8, so the sprite covers four fifths of the remaining gap
        // in that step.
        const float t = engine().time().deltaTime() * kFollowRate;
        transform().setPosition(
            Vec3::lerp(transform().position(), followed->transform().position(), t));
        const Vec3 forward = followed->transform().rotation().rotate(Vec3::forward());
        // A half turn about the up axis brings the rotated forward vector's z to -1; the tolerance
        // absorbs rounding. Any other angle counts as facing right.
        const bool facesLeft = std::fabs(forward.z + 1.0f) < 1e-4f;
        transform().setRotation(facesLeft ? kTurned : Quat::identity());
    }
    Animator* animator = playerAnimator.get();
    if (animator && player) {
        const PhysicsBody* body = player->object().get<PhysicsBody>();
        animator->setFloat("speed", body ? std::fabs(body->velocity().x) : 0.0f);
        // Despite its name, the parameter is true while the player's feet touch ground.
        animator->setBool("isJump", player->isGround1);
        animator->setBool("isCling", player->isCling);
    }
}

void BootStateControl::RotateLeft() {
    transform().turn();
}

void BootStateControl::RotateRight() {
    transform().setRotation(Quat::identity());
}

}  // namespace wildhop
