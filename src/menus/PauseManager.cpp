/*
 * Passes the pause menu's buttons on to the level controller, looked up again on each call, and
 * keeps the sound picture in step with the saved setting.
 */
#include "menus/PauseManager.h"

#include "control/GameController.h"
#include "menus/MenuHelpers.h"
#include "platform/Engine.h"

namespace wildhop {

void PauseManager::describe(Fields& f) {
    f("soundOn", soundOn);
    f("levelText", levelText);
}

void PauseManager::describeOperations(Operations& ops) {
    ops("BackToMap", &PauseManager::BackToMap);
    ops("BackToHome", &PauseManager::BackToHome);
    ops("Replay", &PauseManager::Replay);
    ops("Resume", &PauseManager::Resume);
    ops("ChangeSound", &PauseManager::ChangeSound);
}

void PauseManager::onStart() {
    mute = menus::showSavedSound(engine(), soundOn);
    GameController::Instance(engine())->SetLevelName(levelText.get());
}

void PauseManager::BackToMap() {
    GameController::Instance(engine())->BackToMap();
}

void PauseManager::BackToHome() {
    GameController::Instance(engine())->BackToHome();
}

void PauseManager::Replay() {
    engine().log().write("Replay");
    GameController::Instance(engine())->Replay();
}

void PauseManager::Resume() {
    engine().log().write("Resume");
    GameController::Instance(engine())->Resume();
}

void PauseManager::ChangeSound() {
    // The saved value is read again into `mute` before the choice, so `mute` holds the state
    // before the press and `isMute` the one after: a saved 0 gives 0 and true.
    isMute = menus::toggleSound(engine(), soundOn, mute);
}

}  // namespace wildhop
