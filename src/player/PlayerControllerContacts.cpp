// What the player touches: riding bridges, the game-over zone, bullets and hazards.

#include "control/GameController.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerCommon.h"

namespace wildhop {

using namespace player_controller;

// The tags are tried in order and at most one branch runs per overlap.
void PlayerController::onOverlapBegin(Collider& other) {
    SceneObject& o = other.object();
    if (o.compareTag(kBridgeTag)) {
        transform().setParent(&o.transform(), true);  // ride along
    } else if (o.compareTag(kGameOverTag)) {
        GameController* level = GameController::Instance(engine());
        // The flag test keeps a level that has already ended from being ended again by this zone.
        if (!level->isGameOver) {
            level->GameOver();
        }
    } else if (o.compareTag(kChickenBulletTag)) {
        // The 1 pushes the player toward positive x, whichever side the bullet came from. If the
        // player is already dead, Bleed returns at once, but the bullet is still removed.
        Bleed(1);
        engine().destroy(o);
    }
}

void PlayerController::onOverlapEnd(Collider& other) {
    if (other.object().compareTag(kBridgeTag)) {
        transform().setParent(nullptr, true);
    }
}

void PlayerController::onContactBegin(const Contact& contact) {
    // This contact skips Bleed and its knockback and goes straight to Die.
    if (contact.otherObject().compareTag(kRamieTag) && !isUnDying) {
        Die();
    }
}

}  // namespace wildhop
