/*
 * Spins the object every frame and hurts the player on overlap. The player is looked up once at
 * start, and without one a touch has no effect.
 */
#include "mechanisms/SawController.h"

#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kSpin = -500;  // degrees per second: clockwise
constexpr int kKnockLeft = -1;

}  // namespace

void SawController::onStart() {
    player = engine().findFirst<PlayerController>();
}

void SawController::onFrame() {
    transform().rotateLocal(Quat::angleAxis(kSpin * engine().time().deltaTime(), Vec3::forward()));
}

void SawController::onOverlapBegin(Collider& other) {
    PlayerController* p = player.get();
    // The touching object supplies only the tag; the hit goes to the player found at start.
    if (p && other.object().compareTag(kPlayerTag) && !p->IsUnDying()) {
        p->Bleed(kKnockLeft);
    }
}

}  // namespace wildhop
