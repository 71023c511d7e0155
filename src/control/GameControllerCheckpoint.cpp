// The checkpoint and bringing the player back to it.

#include "control/AudioController.h"
#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace wildhop {

using namespace game_controller;

void GameController::CheckPointUnlock() {
    isCheckPoint = true;
    if (AudioController* audio = AudioController::Instance()) {
        audio->CheckPointUnlock();
    }
}

void GameController::ResetToCheckPoint() {
    PlayerController* p = player.get();
    SceneObject* checkpoint = currentCheckpoint.get();
    if (p && checkpoint) {
        p->transform().setPosition(checkpoint->transform().position());
    }
}

void GameController::closePitFloor() {
    if (auto* floor = object().get<BoxCollider>()) {
        floor->setTrigger(false);
    }
}

void GameController::RespawnPlayer() {
    startRoutine(RespawnPlayerCo());
}

Routine GameController::RespawnPlayerCo() {
    timeContinue = kContinueSeconds;
    setShown(continueMenu, false);
    closePitFloor();
    co_await wait(1.0f);
    // A player still bouncing from the floor's push may have landed on it again during the
    // wait and opened it once more; the attempt goes on over a closed floor.
    closePitFloor();
    isGameOver = false;
    blood = kMaxBlood;
    UpdateBlood();
    isContinue = false;
    showNumber(continueTime, timeContinue);
    SceneObject* checkpoint = currentCheckpoint.get();
    if (PlayerController* p = player.get()) {
        if (checkpoint) {
            p->transform().setPosition(checkpoint->transform().position());
        }
        p->PlayerRespawn();
    }
    if (SceneObject* hazard = ramie.get(); hazard && checkpoint) {
        hazard->transform().setPosition(checkpoint->transform().position() - Vec3(1, 0, 0));
    }
}

}  // namespace wildhop
