/*
 * Runs an opacity value back and forth between two limits and derives both the sprite's colour and
 * the collider's solidity from it. Until the delay has run out, neither of them is touched.
 */
#include "mechanisms/RedBridgeController.h"

#include "platform/Engine.h"

namespace wildhop {

namespace {

// The limits lie 0.2 beyond 0 and 1; one way takes 1.4 / 0.8 = 1.75 s.
constexpr float kLowest = -0.2f;
constexpr float kHighest = 1.2f;
constexpr float kFadeSpeed = -0.8f;  // opacity per second while fading out
constexpr float kSolidAbove = 0.3f;

}  // namespace

void RedBridgeController::describe(Fields& f) {
    f("timeDelay", timeDelay);
}

void RedBridgeController::onStart() {
    sr = object().get<SpriteRenderer>();
    myCollider = object().get<BoxCollider>();
}

void RedBridgeController::onFrame() {
    const float dt = engine().time().deltaTime();
    alpha = math::clamp(alpha, kLowest, kHighest);
    if (timeDelay > 0) {
        timeDelay -= dt;
        return;
    }
    alpha += dt * static_cast<float>(direction) * kFadeSpeed;
    if (SpriteRenderer* sprite = sr.get()) {
        sprite->color = Color(1, 1, 1, alpha);
    }
    if (alpha <= kLowest || alpha >= kHighest) {
        direction = -direction;
    }
    if (BoxCollider* box = myCollider.get()) {
        // A trigger lets bodies through, so at exactly 0.3 the bridge is already passable.
        box->setTrigger(!(alpha > kSolidAbove));
    }
}

}  // namespace wildhop
