/*
 * Turns a touch by the player into one power-up, chosen by the pickup's object name, and then
 * removes the pickup.
 */
#include "items/ItemBootController.h"

#include "items/PickupRules.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

void ItemBootController::onStart() {
    playerControl = engine().findFirst<PlayerController>();
    myCollider = object().get<BoxCollider>();
}

void ItemBootController::onContactBegin(const Contact& contact) {
    if (isPlayerByTag(contact.otherObject())) {
        taken();
    }
}

void ItemBootController::onOverlapBegin(Collider& other) {
    const SceneObject& o = other.object();
    // Landing goes by layer and taking goes by tag, so the two tests are independent and one
    // overlap can pass both.
    if (!isOnPlayerLayer(o)) {
        if (BoxCollider* collider = myCollider.get()) {
            collider->setTrigger(false);
        }
    }
    if (isPlayerByTag(o)) {
        taken();
    }
}

void ItemBootController::taken() {
    if (object().isDestroying()) {
        return;  // one pickup, one power-up, even if two colliders touch it in one step
    }
    if (PlayerController* player = playerControl.get()) {
        // The object name is the only thing that tells the player which power-up this is, so
        // renaming the pickup changes what it grants.
        player->HasItem(object().name());
    }
    engine().destroy(object());
}

}  // namespace wildhop
