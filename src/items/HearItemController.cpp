/*
 * Both touch callbacks send the player to one shared step, which adds a life through the level
 * controller and then removes the heart.
 */
#include "items/HearItemController.h"

#include "control/GameController.h"
#include "items/PickupRules.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

void HearItemController::onContactBegin(const Contact& contact) {
    if (isPlayerByTag(contact.otherObject())) {
        taken();
    }
}

void HearItemController::onOverlapBegin(Collider& other) {
    const SceneObject& o = other.object();
    if (isPlayerByTag(o)) {
        taken();
        return;
    }
    // Anything without the wall tag leaves the box a trigger, so the heart keeps falling past it.
    if (o.compareTag(kWallTag)) {
        if (BoxCollider* collider = object().get<BoxCollider>()) {
            collider->setTrigger(false);
        }
    }
}

void HearItemController::taken() {
    if (object().isDestroying()) {
        return;  // one heart, one life, even if two colliders touch it in one step
    }
    // Without a level controller no life is added, yet the heart still goes.
    if (GameController* game = GameController::Instance(engine())) {
        game->AddBlood(transform().position());
    }
    engine().destroy(object());
}

}  // namespace wildhop
