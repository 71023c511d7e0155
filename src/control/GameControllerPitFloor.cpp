// The pit floor under the level: a fall onto it ends the attempt.

#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "control/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {

using namespace game_controller;

void GameController::onContactBegin(const Contact& contact) {
    SceneObject& other = contact.otherObject();
    if (!other.compareTag(kPlayerTag) && !other.compareTag(kBleedTag)) {
        return;
    }
    if (PhysicsBody* body = other.get<PhysicsBody>()) {
        body->addForce({0, 500});
    }
    if (auto* floor = object().get<BoxCollider>()) {
        floor->setTrigger(true);  // the player falls through
    }
    if (!isGameOver) {
        isGameOver = true;
        GameOver();
    }
}

}  // namespace wildhop
