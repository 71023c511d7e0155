/*
 * Rocks a star in place until the player's touch, which plays the sound and the effect, counts the
 * star, reveals its collected marker and switches the star off. The rocking state lives in two
 * fields that are reset at the start and passed to Rocking on each frame.
 */
#include "items/StarItemController.h"

#include "control/AudioController.h"
#include "control/GameDataController.h"
#include "control/Tags.h"
#include "mechanisms/Rocking.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

void StarItemController::describe(Fields& f) {
    f("starCollected", starCollected);
    f("starParticle", starParticle);
}

void StarItemController::onStart() {
    gameData = engine().findFirst<GameDataController>();
    // The first swing starts from the middle: 0.3 s at 30 degrees per second ends 9 degrees to one
    // side.
    timeDirection = Rocking::kFirstSwing;
    direction = 1;
}

void StarItemController::onFrame() {
    const float dt = engine().time().deltaTime();
    // The step's result is a turn for this frame alone, added to the present rotation, not an
    // absolute angle.
    transform().rotateLocal(
        Quat::angleAxis(Rocking::step(timeDirection, direction, dt), Vec3::forward()));
}

void StarItemController::onOverlapBegin(Collider& other) {
    const SceneObject& o = other.object();
    if (!o.compareTag(kPlayerTag) && !o.compareTag(kBleedTag)) {
        return;
    }
    if (AudioController* audio = AudioController::Instance()) {
        audio->StarCollected();
    }
    if (ParticleEffect* effect = starParticle.get()) {
        effect->transform().setPosition(transform().position());
        effect->play();
    }
    // The marker and the switching off below do not depend on the count, so they happen even
    // without game data.
    if (GameDataController* data = gameData.get()) {
        data->AddStarInLevel(1);
    }
    if (SceneObject* shown = starCollected.get()) {
        shown->setActive(true);
    }
    // Put away, not destroyed: switched off, it cannot be counted a second time.
    object().setActive(false);
}

}  // namespace wildhop
