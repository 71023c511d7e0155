/*
 * Switches the referenced monster on when the player's collider enters this one; other objects are
 * ignored.
 */
#include "enemies/ActiveAmazingMonster.h"

#include "enemies/EnemyRules.h"
#include "platform/physics/Collider.h"

namespace wildhop {

void ActiveAmazingMonster::describe(Fields& f) {
    f("amazingMonster", amazingMonster);
}

void ActiveAmazingMonster::onOverlapBegin(Collider& other) {
    if (!enemy::isPlayer(other.object())) {
        return;
    }
    if (SceneObject* monster = amazingMonster.get()) {
        // Must be read before setActive(true), or the monster would already count as awake and
        // never roar.
        if (!monster->activeSelf()) {
            enemy::playSound(kClipAmbushRoar);  // only as it wakes
        }
        monster->setActive(true);
    }
}

}  // namespace wildhop
