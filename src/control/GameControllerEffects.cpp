// The shared impact and pick-up effects.

#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "platform/Engine.h"

namespace wildhop {

using namespace game_controller;

// One shared effect is moved to the point and played, so a new call relocates the burst instead of
// adding another.
void GameController::BulletGun(Vec3 tf) {
    if (ParticleEffect* effect = bulletGun.get()) {
        effect->transform().setPosition(tf);
        effect->play();
    }
}

void GameController::CoinSelectedParticle(Vec3 tf) {
    ParticleEffect* effect = coinSelected.get();
    if (!effect) {
        return;
    }
    // Each pick-up plays on its own copy, which leaves the template where it is.
    SceneObject& copy = engine().instantiate(effect->object());
    copy.transform().setPosition(tf);
    if (ParticleEffect* sparkle = copy.get<ParticleEffect>()) {
        sparkle->play();
    }
    engine().destroy(copy, 1.0f);
}

}  // namespace wildhop
