/*
 * Moves the monster a fixed step each frame and passes its overlaps to the shared enemy rules,
 * which kContract narrows to touch and a plain death.
 */
#include "enemies/AmazingMonster.h"

#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

// A touch and a reduced death; no stomp, no shot, no "Huc" object, no dying flag.
constexpr enemy::Contract kContract{
    .shot = {.applies = false},
    .overlapTouch = {.stopsPlayer = false, .knockback = enemy::Knockback::Right},
    .death = {.animation = enemy::DieAnimation::None,
              .marksDying = false,
              .colliderBecomesTrigger = false,
              .hops = false},
};

}  // namespace

enemy::View AmazingMonster::view() {
    return {object(), nullptr, killCounted, nullptr, nullptr, player.get(), nullptr};
}

void AmazingMonster::onStart() {
    player = engine().findFirst<PlayerController>();
}

void AmazingMonster::onFrame() {
    // The step ignores frame time: 0.25 gives 15 units a second at 60 frames per second, but 7.5
    // at 30.
    transform().translateLocal({-speed, 0, 0});
}

void AmazingMonster::onOverlapBegin(Collider& other) {
    enemy::onOverlap(*this, kContract, other.object());
}

void AmazingMonster::Die() {
    // Makes the step in any later onFrame zero, so the dead monster stops advancing.
    speed = 0;
    enemy::die(view(), kContract.death);
}

}  // namespace wildhop
