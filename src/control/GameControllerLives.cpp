// The hearts: losing and gaining lives.

#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "player/PlayerController.h"

namespace wildhop {

using namespace game_controller;

// UpdateBlood runs before the death check, so the last heart is already hidden when Die is called.
void GameController::PlayerBleed() {
    blood -= 1;
    UpdateBlood();
    if (blood <= 0) {
        if (PlayerController* p = player.get()) {
            p->Die();
        }
    }
}

void GameController::UpdateBlood() {
    // With blood at 2 the first two hearts show and the third hides; at zero or below all three
    // hide.
    setShown(blood1, blood > 0);
    setShown(blood2, blood > 1);
    setShown(blood3, blood > 2);
}

void GameController::AddBlood(Vec3 tf) {
    if (blood <= kMaxBlood - 1) {
        blood += 1;
        UpdateBlood();
    }
    if (ParticleEffect* effect = heartCollected.get()) {
        effect->transform().setPosition(tf);
        effect->play();
    }
}

}  // namespace wildhop
