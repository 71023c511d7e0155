/*
 * Switches the rope's box between solid and trigger as the player or an item enters and leaves the
 * zone. The box is looked up once at start; with no rope set, the handle stays empty and the rope
 * is left alone.
 */
#include "mechanisms/RopeController.h"

#include "control/Tags.h"
#include "items/PickupRules.h"
#include "platform/Engine.h"

namespace wildhop {

void RopeController::describe(Fields& f) {
    f("rope", rope);
}

void RopeController::onStart() {
    if (SceneObject* r = rope.get()) {
        ropeCollider = r->get<BoxCollider>();
    }
}

void RopeController::onOverlapBegin(Collider& other) {
    SceneObject& o = other.object();
    if (isPlayerByTag(o)) {
        if (BoxCollider* box = ropeCollider.get()) {
            box->setTrigger(false);
        }
    }
    if (o.compareTag(kItemTag)) {
        engine().log().write("dsadasdsa");
        // Nothing here clears this flag, so a player leaving later cannot open the rope again.
        isItemOn = true;
        if (BoxCollider* box = ropeCollider.get()) {
            box->setTrigger(false);
        }
        // The item's own box must be solid as well, because a trigger would fall through the rope.
        if (BoxCollider* itemBox = o.get<BoxCollider>()) {
            itemBox->setTrigger(false);
        }
    }
}

void RopeController::onOverlapEnd(Collider& other) {
    if (isPlayerByTag(other.object()) && !isItemOn) {
        if (BoxCollider* box = ropeCollider.get()) {
            box->setTrigger(true);
        }
    }
}

}  // namespace wildhop
