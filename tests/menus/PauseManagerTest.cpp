/*
 * Checks that the pause menu shows the right title, hands its buttons on to the level's controller
 * and shares the mute setting with the home screen. The PausedLevel fixture builds a level and
 * puts the PauseManager on its pause panel. Tests therefore run a frame, call Pause to show the
 * panel, and usually run another frame so that the component has started before they use it.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"
#include "menus/HomeControl.h"
#include "menus/MenuScene.h"
#include "menus/PauseManager.h"

namespace wildhop {
namespace {

using namespace testing;

/// A level with its pause menu panel carrying the PauseManager.
struct PausedLevel {
    // The level is built in the initializer list because the body already needs its pause panel.
    // That relies on e and level being declared in this order.
    explicit PausedLevel(Engine& engine) : e(engine), level(engine) {
        PauseManager& pm = level.game.pauseMenu->add<PauseManager>();
        SceneObject& sound = e.createObject("SoundButton", &level.game.pauseMenu->transform());
        pm.soundOn = &e.createObject("SoundOn", &sound.transform());
        pm.levelText = &label(e, "LevelTitle", level.game.pauseMenu.get());
        pause = &pm;
    }
    Engine& e;
    Level level;
    PauseManager* pause = nullptr;
};

TEST(PauseManager, WritesTheLevelsTitleWhenFirstShown) {
    // The sign of CurrentLevel picks the title: 7 in world 1 gives "World 1-7", while the negative
    // number of a boss gives "BOSS" without world or number.
    for (auto [current, expected] : {std::pair{7, "World 1-7"}, std::pair{-2, "BOSS"}}) {
        Engine e;
        e.prefs().setInt("CurrentLevel", current);
        e.prefs().setInt("World", 1);
        PausedLevel p(e);
        e.runFrame();
        p.level.game.Pause();
        e.runFrame();
        EXPECT_EQ(p.pause->levelText->text, expected);
    }
}

TEST(PauseManager, ButtonsForwardToTheLevelController) {
    Engine e;
    addScenes(e, {"Here", "level3", "LevelManager", "Home"});
    e.openScene("Here");
    // Replay builds the scene name from this number, so 3 leads to "level3".
    e.prefs().setInt("CurrentLevel", 3);
    PausedLevel p(e);
    e.runFrame();
    p.level.game.Pause();
    e.runFrame();
    p.pause->Resume();
    EXPECT_TRUE(e.log().contains("Resume"));
    EXPECT_EQ(e.time().timeScale(), 1.0f);
    EXPECT_FALSE(p.level.game.pauseMenu->activeSelf());
    p.level.game.Pause();
    p.pause->Replay();
    EXPECT_TRUE(e.log().contains("Replay"));
    // Time must run at normal speed again as soon as the button is handled; a scale left over from
    // the pause would carry on into the reloaded level.
    EXPECT_EQ(e.time().timeScale(), 1.0f);
    e.runFrame();
    EXPECT_EQ(e.sceneName(), "level3");
}

TEST(PauseManager, MapAndHomeLeaveTheLevel) {
    // Both exits have the same signature and the same duties, so a member pointer runs one body
    // for each, with a new engine every time.
    for (auto [leave, scene] : {std::pair{&PauseManager::BackToMap, "LevelManager"},
                                std::pair{&PauseManager::BackToHome, "Home"}}) {
        Engine e;
        addScenes(e, {"Here", "LevelManager", "Home"});
        e.openScene("Here");
        PausedLevel p(e);
        e.runFrame();
        p.level.game.Pause();
        e.runFrame();
        (p.pause->*leave)();
        EXPECT_EQ(e.time().timeScale(), 1.0f);
        e.runFrame();
        EXPECT_EQ(e.sceneName(), scene);
    }
}

TEST(PauseManager, SoundToggleSharesMuteWithTheHomeScreen) {
    Engine e;
    addScenes(e, {"Here"});
    e.openScene("Here");
    PausedLevel p(e);
    e.runFrame();
    p.level.game.Pause();
    e.runFrame();
    EXPECT_TRUE(p.pause->soundOn->activeSelf());
    p.pause->ChangeSound();
    EXPECT_EQ(e.prefs().getInt("Mute"), 1);
    EXPECT_FALSE(p.pause->soundOn->activeSelf());
    EXPECT_TRUE(p.level.audio.music->mute());
    // The home screen's next visit shows sound as off.
    SceneObject& homeSound = e.createObject("HomeSoundOn");
    // The home component starts in the same engine and so reads the Mute value just written. Its
    // sound object begins active, which means only that start can have hidden it.
    auto& home = e.createObject("Home").add<HomeControl>();
    home.soundOn = &homeSound;
    e.runFrame();
    EXPECT_FALSE(homeSound.activeSelf());
}

}  // namespace
}  // namespace wildhop
