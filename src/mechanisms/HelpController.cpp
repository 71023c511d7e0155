/*
 * Switches the hint object on when the player enters the zone and off when the player leaves.
 * Other objects are ignored by their tag, and with no hint set both events do nothing.
 */
#include "mechanisms/HelpController.h"

#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

void HelpController::describe(Fields& f) {
    f("help", help);
}

void HelpController::onOverlapBegin(Collider& other) {
    SceneObject* hint = help.get();
    if (hint && other.object().compareTag(kPlayerTag)) {
        hint->setActive(true);
    }
}

void HelpController::onOverlapEnd(Collider& other) {
    SceneObject* hint = help.get();
    if (hint && other.object().compareTag(kPlayerTag)) {
        hint->setActive(false);
    }
}

}  // namespace wildhop
