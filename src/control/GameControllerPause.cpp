// The pause: time stops under the pause menu until it is resumed.

#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "platform/Engine.h"

namespace wildhop {

using namespace game_controller;

void GameController::Pause() {
    engine().time().setTimeScale(0);
    click();
    setShown(pauseMenu, true);
    startRoutine(ScaleObject(pauseMenu));
}

void GameController::Resume() {
    click();
    setShown(pauseMenu, false);
    engine().time().setTimeScale(1);
}

}  // namespace wildhop
