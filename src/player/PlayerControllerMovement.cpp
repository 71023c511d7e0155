// The on-screen controls: moving, stopping and jumping.

#include "player/PlayerController.h"
#include "player/PlayerControllerCommon.h"

namespace wildhop {

using namespace player_controller;

void PlayerController::MoveLeftDown() {
    if (paused()) {
        return;
    }
    isActive = true;
    isMoveLeft = true;
    // Pressing one direction drops the other, so the latest press wins.
    isMoveRight = false;
    faceLeft();
}

// Unlike the press, the release is handled while paused too, so a direction cannot stay held
// through a pause.
void PlayerController::MoveLeftUp() {
    isActive = false;
    isMoveLeft = false;
    startRoutine(StopRun());
}

void PlayerController::MoveRightDown() {
    if (paused()) {
        return;
    }
    isActive = true;
    isMoveLeft = false;
    isMoveRight = true;
    faceRight();
}

void PlayerController::MoveRightUp() {
    isActive = false;
    isMoveRight = false;
    startRoutine(StopRun());
}

void PlayerController::Jump() {
    if (paused()) {
        return;
    }
    if (isJump || isDoubleJump) {
        playJumpSound();
    }
    isActive = true;
    // On the ground only a flag is raised; in the air the velocity is written here and the double
    // jump is used up. With a jumpForce of 13 the second jump starts at 12.
    if (isGround) {
        isJump = true;
    } else if (isDoubleJump) {
        setVelocity({velocity().x, jumpForce - 1});
        isDoubleJump = false;
    }
}

Routine PlayerController::StopRun() {
    co_await wait(0.1f);
    // Only the sideways speed is stopped, so a jump or fall goes on.
    setVelocity({0, velocity().y});
}

}  // namespace wildhop
