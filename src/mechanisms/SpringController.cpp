/*
 * Contact with the player raises a flag, and while it is up each frame squashes the pad further.
 * At the lowest point the flag drops, the pad regains its height and the player is pushed up.
 * Leaving earlier cancels the throw and schedules the return to full size.
 */
#include "mechanisms/SpringController.h"

#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kLowest = 0.7f;
constexpr float kSquashStep = 0.1f;  // vertical scale lost per frame
constexpr float kThrow = 800;
constexpr float kSpringBack = 0.5f;  // seconds after the player leaves

}  // namespace

void SpringController::onStart() {
    player = engine().findFirst<PlayerController>();
}

void SpringController::onFrame() {
    if (!isSpring) {
        return;
    }
    Vec3 scale = transform().localScale();
    // From full height the scale goes 0.9, 0.8, 0.7, and the third frame triggers the throw.
    scale.y = math::clamp(scale.y, kLowest, 1) - kSquashStep;
    transform().setLocalScale(scale);
    if (scale.y <= kLowest) {
        // Cleared here so that one landing gives one push, even if the player stays in contact.
        isSpring = false;
        scale.y = 1;
        transform().setLocalScale(scale);
        PlayerController* p = player.get();
        if (PhysicsBody* body = p ? p->object().get<PhysicsBody>() : nullptr) {
            body->addForce({0, kThrow});
        }
    }
}

void SpringController::onContactBegin(const Contact& contact) {
    if (contact.otherObject().compareTag(kPlayerTag)) {
        isSpring = true;
    }
}

void SpringController::onContactEnd(const Contact& contact) {
    if (contact.otherObject().compareTag(kPlayerTag)) {
        isSpring = false;
        // A pad left half squashed, say at 0.8, keeps that height until this call.
        invoke(&SpringController::NormalScale, kSpringBack);
    }
}

void SpringController::NormalScale() {
    transform().setLocalScale(Vec3::one());
}

}  // namespace wildhop
