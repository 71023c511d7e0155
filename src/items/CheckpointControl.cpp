#include "items/CheckpointControl.h"

#include "control/GameController.h"
#include "control/LevelKinds.h"
#include "control/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wildhop {

namespace {

constexpr float kFlagSpeed = 5;  // units per second
constexpr float kWinDelay = 1;   // seconds from passing the goal to the win

}  // namespace

void CheckpointControl::describe(Fields& f) {
    f("flag", flag);
    f("minY", minY);
    f("maxY", maxY);
}

void CheckpointControl::onStart() {
    isFlagMove = false;
    if (SceneObject* f = flag.get()) {
        f->setActive(false);
    }
    gameControl = engine().findFirst<GameController>();
}

void CheckpointControl::onFrame() {
    SceneObject* f = flag.get();
    if (!f) {
        return;
    }
    Transform& t = f->transform();
    Vec3 at = t.position();
    at.y = math::clamp(at.y, minY, maxY);
    t.setPosition(at);
    if (isFlagMove) {
        t.translateWorld({0, kFlagSpeed * engine().time().deltaTime(), 0});
    }
    // An overshoot is pulled back onto maxY by the next frame's clamp.
    if (t.position().y >= maxY) {
        isFlagMove = false;
    }
}

void CheckpointControl::onOverlapBegin(Collider& other) {
    if (!other.object().compareTag(kPlayerTag) || isTriggered) {
        return;
    }
    isTriggered = true;
    GameController* game = gameControl.get();
    if (game) {
        game->CheckPointUnlock();
    }
    if (SceneObject* f = flag.get()) {
        f->setActive(true);
    }
    isFlagMove = true;
    if (object().name() == kGoalName) {
        // The goal is not a place to come back to.
        startRoutine(NextLevel());
        return;
    }
    if (game) {
        game->currentCheckpoint = &object();
    }
}

Routine CheckpointControl::NextLevel() {
    co_await wait(kWinDelay);
    if (GameController* game = gameControl.get()) {
        game->WinGame();
    }
}

}  // namespace wildhop
