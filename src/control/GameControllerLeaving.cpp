// Leaving the level: replaying it, the next level, the map and the home screen.

#include "control/GameController.h"
#include "control/GameControllerCommon.h"
#include "control/PrefKeys.h"
#include "platform/Engine.h"

namespace wildhop {

using namespace game_controller;

// Each way out asks for its scene first: when the scene does not exist (or another change
// is already on its way) the level stays exactly as it was, keys, menus and time included.

void GameController::Replay() {
    std::string scene;
    if (currentLevel > 0) {
        scene = kLevelScenePrefix + std::to_string(currentLevel);
    } else if (currentLevel < 0 && currentLevel >= -kMaxBossNumber) {
        scene = kBossScenePrefix + std::to_string(-currentLevel);
    }
    if (!scene.empty() && !LoadLevel(scene)) {
        return;
    }
    engine().prefs().setInt(kBulletKey, kStartingBullets);
    click();
    engine().time().setTimeScale(1);
    hideOutcomeMenus();
}

void GameController::BackToMap() {
    if (!LoadLevel(kMapScene)) {
        return;
    }
    engine().time().setTimeScale(1);
    click();
    playMenuTrack();
    hideOutcomeMenus();
}

void GameController::BackToHome() {
    if (!LoadLevel(kHomeScene)) {
        return;
    }
    engine().time().setTimeScale(1);
    click();
    playMenuTrack();
    hideOutcomeMenus();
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
    if (n <= 0) {
        // A boss level has no level after it in the counting below ("level0"); its win
        // leads back to the map, where the next world is chosen.
        if (!LoadLevel(kMapScene)) {
            return;
        }
        click();
        setShown(buttonsWin, false);
        setShown(winGameMenu, false);
        engine().prefs().setInt(kBulletKey, kStartingBullets);
        playMenuTrack();
        return;
    }
    const bool toBoss = n % kLevelsPerWorld == 0;
    const int boss = n / kLevelsPerWorld;
    if (!LoadLevel(toBoss ? kBossScenePrefix + std::to_string(boss)
                          : kLevelScenePrefix + std::to_string(n + 1))) {
        // No such level yet: the win menu stays, and the level is not saved as another.
        return;
    }
    click();
    setShown(buttonsWin, false);
    setShown(winGameMenu, false);
    engine().prefs().setInt(kCurrentLevelKey, toBoss ? -boss : n + 1);
    engine().prefs().setInt(kBulletKey, kStartingBullets);
}

void GameController::hideOutcomeMenus() {
    setShown(buttonsWin, false);
    setShown(gameOverMenu, false);
    setShown(winGameMenu, false);
}

}  // namespace wildhop
