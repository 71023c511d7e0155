// Leaving the level: replaying it, the next level, the map and the home screen.

#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "control/PrefKeys.h"
#include "platform/Engine.h"

namespace wildhop {

using namespace game_controller;

void GameController::Replay() {
    engine().prefs().setInt(kBulletKey, kStartingBullets);
    click();
    engine().time().setTimeScale(1);
    if (currentLevel > 0) {
        LoadLevel(kLevelScenePrefix + std::to_string(currentLevel));
    } else if (currentLevel < 0 && currentLevel >= -kMaxBossNumber) {
        LoadLevel(kBossScenePrefix + std::to_string(-currentLevel));
    }
    hideOutcomeMenus();
}

void GameController::BackToMap() {
    engine().time().setTimeScale(1);
    click();
    playMenuTrack();
    hideOutcomeMenus();
    LoadLevel(kMapScene);
}

void GameController::BackToHome() {
    engine().time().setTimeScale(1);
    click();
    playMenuTrack();
    hideOutcomeMenus();
    LoadLevel(kHomeScene);
}

void GameController::Reset() {
    LoadLevel(kLevelScenePrefix + std::to_string(currentLevel));
}

Routine GameController::ResetCo() {
    co_await wait(1.0f);
    Reset();
}

void GameController::NextLevel() {
    const int n = currentLevel;
    click();
    setShown(buttonsWin, false);
    setShown(winGameMenu, false);
    if (n <= 0) {
        // A boss level has no level after it in the counting below ("level0"); its win
        // leads back to the map, where the next world is chosen.
        engine().prefs().setInt(kBulletKey, kStartingBullets);
        playMenuTrack();
        LoadLevel(kMapScene);
        return;
    }
    engine().prefs().setInt(kCurrentLevelKey, n + 1);
    if (n % kLevelsPerWorld != 0) {
        LoadLevel(kLevelScenePrefix + std::to_string(n + 1));
    } else {
        const int boss = n / kLevelsPerWorld;
        LoadLevel(kBossScenePrefix + std::to_string(boss));
        engine().prefs().setInt(kCurrentLevelKey, -boss);
    }
    engine().prefs().setInt(kBulletKey, kStartingBullets);
}

void GameController::hideOutcomeMenus() {
    setShown(buttonsWin, false);
    setShown(gameOverMenu, false);
    setShown(winGameMenu, false);
}

}  // namespace wildhop
