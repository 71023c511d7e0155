/*
 * Moves a bullet along its local x axis each frame and, when it meets a wall or a "Huc" object,
 * switches it off and reports the position to the level. The direction is read from the player at
 * the start, and checkDirection can replace it.
 */
#include "player/BulletController.h"

#include "control/GameController.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace wildhop {

void BulletController::onStart() {
    playerControl = engine().findFirst<PlayerController>();
    gameCotrol = engine().findFirst<GameController>();
    if (PlayerController* player = playerControl.get()) {
        // The quaternion's y is exactly 0 for the identity rotation and about 1 after the half
        // turn that faces left.
        direction = player->transform().rotation().y == 0 ? 1 : -1;
    }
}

void BulletController::checkDirection(float directionPlayer) {
    direction = directionPlayer == 0 ? 1 : -1;
}

void BulletController::onFrame() {
    const float step = engine().time().deltaTime() * speed * static_cast<float>(direction);
    transform().translateLocal(Vec3(1, 0, 0) * step);
}

void BulletController::onOverlapBegin(Collider& other) {
    if (!other.object().compareTag(kWallTag) && !other.object().compareTag(kHucTag)) {
        return;
    }
    object().setActive(false);  // back to the pool
    if (GameController* level = gameCotrol.get()) {
        level->BulletGun(transform().position());
    }
}

}  // namespace wildhop
