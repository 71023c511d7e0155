/*
 * Covers the ways out of a level when the way is blocked, either because the target scene isn't
 * registered or because another exit is already under way. The exits are methods of the game
 * controller that look up the target, store progress in the prefs and hand over to a loading
 * overlay. A refused exit must leave the prefs, the menus and the time scale alone. An accepted
 * one keeps its target until the scene has changed.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"
#include "menus/MenuScene.h"

namespace wildhop {
namespace {

using namespace testing;

// Leaving a level for a scene that has no content yet keeps the level exactly as it was.

struct MissingCase {
    const char* name;
    // The exit under test, called through the pointer so that all of them share one set of checks.
    void (GameController::*leave)();
    // Stored as the current level. A negative number stands for a boss level.
    int level;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveForAMissingScene : public ::testing::TestWithParam<MissingCase> {};

TEST_P(LeaveForAMissingScene, StoresNothingHidesNothingAndKeepsTimeAsItWas) {
    const MissingCase& c = GetParam();
    Engine e;
    addScenes(e, {"Here"});  // no next level, no map, no home
    e.openScene("Here");
    e.prefs().setInt("CurrentLevel", c.level);
    e.prefs().setInt("Bullet", 2);
    Level level(e);
    addLoadingScreen(e);
    e.runFrame();
    GameController& game = level.game;
    // All three menus are opened and the game is paused first, so an exit that hid menus or
    // restarted time before looking for the scene would be noticed.
    game.winGameMenu->setActive(true);
    game.buttonsWin->setActive(true);
    game.gameOverMenu->setActive(true);
    game.Pause();
    // Both counts are taken after the pause, so that only what the exit itself does is compared.
    const size_t lines = e.log().lines().size();
    const int clicks = timesPlayed(e, 14);
    (game.*c.leave)();
    EXPECT_EQ(e.log().lines().size(), lines + 1) << "one line names the missing scene";
    EXPECT_EQ(e.prefs().getInt("CurrentLevel"), c.level);
    EXPECT_EQ(e.prefs().getInt("Bullet"), 2);
    EXPECT_EQ(e.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown(game.winGameMenu) && shown(game.buttonsWin) && shown(game.gameOverMenu));
    // No click and no menu track: a refused exit stays silent.
    EXPECT_EQ(timesPlayed(e, 14), clicks);
    EXPECT_EQ(timesPlayed(e, 13), 0);
    // Two seconds' worth of frames, in case a change of scene was only delayed.
    e.runFrames(framesFor(e, 2.0f));
    EXPECT_EQ(e.sceneName(), "Here");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveForAMissingScene,
    ::testing::Values(MissingCase{"NextLevel", &GameController::NextLevel, 1},
                      MissingCase{"NextAfterFifteen", &GameController::NextLevel, 15},
                      MissingCase{"NextFromABoss", &GameController::NextLevel, -1},
                      MissingCase{"Replay", &GameController::Replay, 4},
                      MissingCase{"BackToMap", &GameController::BackToMap, 4},
                      MissingCase{"BackToHome", &GameController::BackToHome, 4}),
    [](const auto& info) { return info.param.name; });

// The current level is not stored at first, so it reads as 1 by default. If a refused call raised
// it anyway, two calls would reach 3 and the win would save its stars under the wrong level.
TEST(GameController, LaterWinsOfLevelOneAreSavedAsLevelOneWhenLevelTwoIsMissing) {
    Engine e;
    addScenes(e, {"Here"});
    e.openScene("Here");
    Level level(e);
    addLoadingScreen(e);
    e.runFrame();
    level.game.NextLevel();
    level.game.NextLevel();
    EXPECT_EQ(e.prefs().getInt("CurrentLevel", 1), 1);
    level.data.AddStarInLevel(2);
    level.game.WinGame();
    // The win is saved half a second after the call, so the prefs are read just after that.
    runFor(e, 0.6f);
    EXPECT_EQ(e.prefs().getInt("StarLevel1"), 2);
    EXPECT_FALSE(e.prefs().hasKey("StarLevel2"));
}

// The stored number changes at once, while the scene follows later behind the overlay. In between,
// a second exit could lead to the map with level 8 already stored, so it has to be ignored.
TEST(GameController, TheFirstWayOutWinsWhileTheOverlayIsUp) {
    Engine e;
    addMarkedScenes(e, {"Here", "level8", "LevelManager"});
    e.openScene("Here");
    e.prefs().setInt("CurrentLevel", 7);
    Level level(e);
    addLoadingScreen(e);
    e.runFrame();
    level.game.NextLevel();
    EXPECT_EQ(e.prefs().getInt("CurrentLevel"), 8);
    e.runFrames(10);
    level.game.Pause();
    level.game.BackToMap();  // ignored: the next level is already on its way
    // The pause is still in force, so the ignored call didn't touch the time scale either.
    EXPECT_EQ(e.time().timeScale(), 0.0f);
    level.game.Resume();
    e.runFrames(framesFor(e, 1.0f));
    EXPECT_EQ(e.sceneName(), "level8");
    EXPECT_EQ(e.prefs().getInt("CurrentLevel"), 8);
}

TEST(GameController, TheBackKeyDoesNotPauseALevelThatIsBeingLeft) {
    Engine e;
    addMarkedScenes(e, {"Here", "LevelManager"});
    e.openScene("Here");
    Level level(e);
    addLoadingScreen(e);
    e.runFrame();
    level.game.BackToMap();
    e.runFrames(10);
    // The key is held only around a direct call of the controller's frame method, so the check
    // covers its key handling alone, with the overlay still up.
    e.input().setKey(Key::Back, true);
    level.game.onFrame();
    e.input().setKey(Key::Back, false);
    EXPECT_EQ(e.time().timeScale(), 1.0f);
    EXPECT_FALSE(level.game.pauseMenu->activeSelf());
    e.runFrames(framesFor(e, 1.0f));
    EXPECT_EQ(e.sceneName(), "LevelManager");
}

}  // namespace
}  // namespace wildhop
