/*
 * Turns the banana's contacts into outcomes: an active banana hurts the player and is removed at
 * once, while a wall disarms it and removes it after a short delay.
 */
#include "enemies/BananaControl.h"

#include "enemies/EnemyRules.h"
#include "mechanisms/RotateControl.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace wildhop {

namespace {

constexpr float kLingerAfterWall = 0.1f;  // seconds

}  // namespace

void BananaControl::onStart() {
    player = engine().findFirst<PlayerController>();
}

void BananaControl::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    if (enemy::isWall(other)) {
        // The banana stays in the scene for another 0.1 s, and the cleared flag keeps it from
        // hurting a player it meets in that time.
        isActive = false;
        if (RotateControl* spin = object().get<RotateControl>()) {
            engine().destroy(*spin);
        }
        engine().destroy(object(), kLingerAfterWall);
    }
    if (enemy::isPlayer(other) && isActive) {
        if (PlayerController* p = player.get()) {
            p->Bleed(1);
        }
        engine().destroy(object());
    }
}

}  // namespace wildhop
