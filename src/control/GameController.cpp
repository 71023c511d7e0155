#include "control/GameController.h"

#include <utility>

#include "control/AudioController.h"
#include "control/GameControllerCommon.h"
#include "control/PrefKeys.h"
#include "control/Tracks.h"
#include "menus/LoadingScreen.h"
#include "menus/PopScale.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"

namespace wildhop {

using namespace game_controller;

Ref<GameController> GameController::instance;

GameController* GameController::Instance(Engine& engine) {
    GameController* current = instance.get();
    // The registration is static and shared by all engines, so a live controller of another engine
    // must not answer for this one.
    if (!isLive(current) || &current->engine() != &engine) {
        // Callers expect the scene's own controller; a stand-in registers and reads the
        // level at once so that it answers sensibly in this very call.
        current = &engine.createObject("GameController").add<GameController>();
        instance = current;
        current->Init();
    }
    return current;
}

void GameController::describe(Fields& f) {
    f("bulletGun", bulletGun);
    f("coinSelected", coinSelected);
    f("starwin1", starwin1);
    f("starwin2", starwin2);
    f("heartCollected", heartCollected);
    f("currentCheckpoint", currentCheckpoint);
    f("blood1", blood1);
    f("blood2", blood2);
    f("blood3", blood3);
    f("star1", star1);
    f("star2", star2);
    f("star3", star3);
    f("buttonsWin", buttonsWin);
    f("buttonContinue", buttonContinue);
    f("pauseMenu", pauseMenu);
    f("gameOverMenu", gameOverMenu);
    f("winGameMenu", winGameMenu);
    f("continueMenu", continueMenu);
    f("ramie", ramie);
    f("levelInWingame", levelInWingame);
    f("levelInGameOver", levelInGameOver);
    f("continueTime", continueTime);
}

void GameController::Init() {
    blood = kMaxBlood;
    player = engine().findFirst<PlayerController>();
    currentLevel = engine().prefs().getInt(kCurrentLevelKey, kCurrentLevelDefault);
    readWorld();
    loadingScreen = firstLoadingScreen(engine());
}

void GameController::onStart() {
    instance = this;
    // Repeats the setup of Init, with the level music and a log line added.
    blood = kMaxBlood;
    player = engine().findFirst<PlayerController>();
    if (AudioController* audio = AudioController::Instance()) {
        audio->MusicPlay(kLevelTrack);
    }
    currentLevel = engine().prefs().getInt(kCurrentLevelKey, kCurrentLevelDefault);
    readWorld();
    engine().log().write(world);
    loadingScreen = firstLoadingScreen(engine());
}

void GameController::onFrame() {
    // Once the level is being left, a pause would stop the loading overlay's wait for good.
    const LoadingScreen* leaving = loadingScreen.get();
    // Without an overlay, leaving is null and the back key still pauses.
    if (engine().input().pressed(Key::Back) && !(leaving && leaving->isLoading())) {
        Pause();
    }
}

void GameController::SetLevelName(Text* levelText) {
    // Only the world is read again here; currentLevel keeps the value read at setup.
    readWorld();
    if (levelText) {
        // A negative currentLevel marks a boss level, which is shown without world or number.
        levelText->text = currentLevel < 0 ? "BOSS" : levelName();
    }
}

Routine GameController::ScaleObject(Ref<SceneObject> obj) {
    return popScale(std::move(obj), kPopStep);
}

bool GameController::LoadLevel(const std::string& name) {
    if (LoadingScreen* screen = loadingScreen.get()) {
        // The overlay's own answer is passed on, so a refused change comes back as false.
        return screen->LoadLevel(name);
    }
    // A scene without the overlay (a bare test scene) changes at the end of the frame.
    if (!engine().scenes().find(name)) {
        // The lookup comes before the load, so an unknown name is logged and the current scene
        // keeps running.
        engine().log().write("No scene \"" + name + "\" yet; staying here");
        return false;
    }
    return engine().loadScene(name);
}

void GameController::readWorld() {
    world = "World " + std::to_string(engine().prefs().getInt(kWorldKey, kWorldDefault));
}

std::string GameController::levelName() const {
    return world + "-" + std::to_string(currentLevel);
}

void GameController::describeOperations(Operations& ops) {
    // Menu buttons refer to these operations by the quoted text, so a renamed method should keep
    // its string unless the menus change too.
    ops("Pause", &GameController::Pause);
    ops("Resume", &GameController::Resume);
    ops("Replay", &GameController::Replay);
    ops("BackToMap", &GameController::BackToMap);
    ops("BackToHome", &GameController::BackToHome);
    ops("UseCoin", &GameController::UseCoin);
    ops("WatchVideo", &GameController::WatchVideo);
    ops("NextLevel", &GameController::NextLevel);
    ops("RespawnPlayer", &GameController::RespawnPlayer);
}

}  // namespace wildhop
