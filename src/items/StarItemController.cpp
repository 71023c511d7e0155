#include "items/StarItemController.h"

#include "control/AudioController.h"
#include "control/GameDataController.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

namespace {

constexpr float kFirstSwing = 0.3f;  // from the resting angle out to one side
constexpr float kFullSwing = 0.6f;   // from one side to the other
constexpr float kRockSpeed = 30;     // degrees per second

}  // namespace

void StarItemController::describe(Fields& f) {
    f("starCollected", starCollected);
    f("starParticle", starParticle);
}

void StarItemController::onStart() {
    gameData = engine().findFirst<GameDataController>();
    timeDirection = kFirstSwing;
    direction = 1;
}

void StarItemController::onFrame() {
    const float dt = engine().time().deltaTime();
    if (timeDirection >= 0) {
        timeDirection -= dt;
    } else {
        direction = -direction;
        timeDirection = kFullSwing;
    }
    transform().rotateLocal(
        Quat::angleAxis(dt * kRockSpeed * static_cast<float>(direction), Vec3::forward()));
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
