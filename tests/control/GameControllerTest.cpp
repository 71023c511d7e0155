/*
 * Runs GameController in a small engine and checks what can be seen from outside: hearts, menus,
 * time scale, saved preferences, loaded scenes, sounds and particles. The tests write the
 * preferences first, then add the controller and run a frame, because its start reads them; after
 * that they call its methods directly and assert on the result. Sounds are told apart by the index
 * given to timesPlayed. The closing test instead opens the game's real levels and compares the
 * places of the drawn UI.
 */
#include <gtest/gtest.h>

#include <optional>

#include "control/GameLevels.h"
#include "control/LevelScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTree.h"

namespace wildhop {
namespace {

using namespace testing;

// An unset or destroyed reference counts as not shown, so EXPECT_FALSE(shown(...)) also passes
// when the object is missing.
bool shown(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}

TEST(GameController, StartReadsTheLevelAndWorldAndPlaysALevelTrack) {
    Engine e;
    e.prefs().setInt("CurrentLevel", 12);
    e.prefs().setInt("World", 2);
    Level level(e);
    e.runFrame();
    EXPECT_TRUE(e.log().contains("World 2"));
    EXPECT_EQ(level.game.Blood(), 3);
    // Either of the two tracks may be picked, so the sum is checked: one play in total, whichever
    // it was.
    EXPECT_EQ(timesPlayed(e, 0) + timesPlayed(e, 1), 1);
    EXPECT_EQ(GameController::Instance(e), &level.game);
    level.game.SetLevelName(level.game.levelInGameOver.get());
    EXPECT_EQ(level.game.levelInGameOver->text, "World 2-12");
}

struct NameCase {
    const char* name;
    // An empty optional leaves its key unwritten, which is how a case reaches the controller's
    // default.
    std::optional<int> level;
    std::optional<int> worldAtStart;
    std::optional<int> worldLater;  // written after the start, before the name is asked
    const char* expected;
};

// Found by gtest through argument-dependent lookup, so it must stay in the namespace of NameCase;
// failures then print the case name instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

// The leading :: is needed: inside wildhop, plain testing finds wildhop::testing, the project's
// helpers, and not gtest.
class LevelName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LevelName, ReadsTheWorldLastShownOnTheMap) {
    const NameCase& c = GetParam();
    Engine e;
    if (c.level) {
        e.prefs().setInt("CurrentLevel", *c.level);
    }
    if (c.worldAtStart) {
        e.prefs().setInt("World", *c.worldAtStart);
    }
    GameController& game = addGameController(e);
    e.runFrame();
    if (c.worldLater) {
        // Changes the world after start has run. With 1 at start and 3 now, level 3 must read
        // "World 3-3", which fails if the name uses a world remembered from the start.
        e.prefs().setInt("World", *c.worldLater);
    }
    game.SetLevelName(game.levelInGameOver.get());
    EXPECT_EQ(game.levelInGameOver->text, c.expected);
    game.SetLevelName(nullptr);  // tolerated
}

// The names become part of the gtest test names, so they must be unique and hold only letters and
// digits. With nothing stored, level and world both fall back to 1; a negative level reads "BOSS"
// whatever the world.
INSTANTIATE_TEST_SUITE_P(
    Names, LevelName,
    ::testing::Values(NameCase{"Level5World1", 5, 1, {}, "World 1-5"},
                      NameCase{"Level7World2", 7, 2, {}, "World 2-7"},
                      NameCase{"NothingStored", {}, {}, {}, "World 1-1"},
                      // The map's world, not one derived from the level number.
                      NameCase{"Level16StillWorld1", 16, 1, {}, "World 1-16"},
                      NameCase{"WorldReadAgain", 3, 1, 3, "World 3-3"},
                      NameCase{"Boss", -1, 1, {}, "BOSS"}, NameCase{"Boss3", -3, 3, {}, "BOSS"}),
    [](const auto& info) { return info.param.name; });

TEST(GameController, HurtsTakeHeartsAndTheLastOneKillsThePlayer) {
    Engine e;
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    game.PlayerBleed();
    EXPECT_EQ(game.Blood(), 2);
    // Hearts go out from the highest number down: with 2 lives left blood3 is hidden, with 1 left
    // blood2 as well.
    EXPECT_TRUE(shown(game.blood1) && shown(game.blood2) && !shown(game.blood3));
    game.PlayerBleed();
    EXPECT_TRUE(shown(game.blood1) && !shown(game.blood2) && !shown(game.blood3));
    // Checked before the third hurt, so that a player who dies one heart too early is caught.
    EXPECT_FALSE(level.player.IsDead());
    game.PlayerBleed();
    EXPECT_EQ(game.Blood(), 0);
    EXPECT_FALSE(shown(game.blood1) || shown(game.blood2) || shown(game.blood3));
    EXPECT_TRUE(level.player.IsDead());
}

TEST(GameController, AHeartAddsALifeUpToThreeAndAlwaysPlaysItsEffect) {
    Engine e;
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    // Lives are already at 3 here, so the count stays put, yet the effect must still move to the
    // given point and play.
    game.AddBlood({4, 1, 0});
    EXPECT_EQ(game.Blood(), 3);
    EXPECT_EQ(game.heartCollected->playCount(), 1u);
    EXPECT_EQ(game.heartCollected->transform().position(), Vec3(4, 1, 0));
    game.PlayerBleed();
    game.PlayerBleed();
    // Two hurts brought 3 down to 1, so this heart makes 2: blood2 comes back while blood3 stays
    // hidden.
    game.AddBlood({5, 1, 0});
    EXPECT_EQ(game.Blood(), 2);
    EXPECT_TRUE(shown(game.blood2) && !shown(game.blood3));
    EXPECT_EQ(game.heartCollected->playCount(), 2u);
}

TEST(GameController, PauseStopsTimeAndTheBackKeyPausesAgainWhilePaused) {
    Engine e;
    Level level(e);
    bool back = false;
    // Feeds the key state and then clears the flag, so setting back to true gives a press that
    // lasts a single frame. The lambda holds back by reference, so the variable must live as long
    // as frames are run.
    e.setInputFeed([&](Engine& en) {
        en.input().setKey(Key::Back, back);
        back = false;
    });
    e.runFrame();
    GameController& game = level.game;
    // Taken before the first pause, as the resting size that the pop has to return to.
    const Vec3 menuScale = game.pauseMenu->transform().localScale();

    back = true;
    e.runFrame();
    EXPECT_EQ(e.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown(game.pauseMenu));
    EXPECT_EQ(timesPlayed(e, 14), 1);
    // At time scale 0 game time stands still, so even 20 frames must leave the menu's scale
    // untouched.
    e.runFrames(20);
    EXPECT_EQ(game.pauseMenu->transform().localScale(), menuScale) << "the pop waits in game time";

    back = true;
    e.runFrame();
    // The key is up again in this second frame; a count of 2 afterwards shows that one press
    // pauses once.
    e.runFrame();
    EXPECT_EQ(timesPlayed(e, 14), 2) << "pauses again rather than resuming";
    EXPECT_EQ(e.time().timeScale(), 0.0f);
    EXPECT_TRUE(shown(game.pauseMenu));

    game.Resume();
    // Two pauses and this resume each play sound 14, which makes 3.
    EXPECT_EQ(timesPlayed(e, 14), 3);
    EXPECT_FALSE(shown(game.pauseMenu));
    EXPECT_EQ(e.time().timeScale(), 1.0f);
    e.runFrame();
    e.runFrame();
    EXPECT_GT(game.pauseMenu->transform().localScale().x, menuScale.x) << "the pop runs now";
    // The pop first grows the menu beyond its resting size, then has to settle back within these
    // frames.
    e.runFrames(12);
    EXPECT_NEAR(game.pauseMenu->transform().localScale().x, menuScale.x, 1e-5f);
}

struct LeaveCase {
    const char* name;
    int level;
    // A pointer to member lets one test body drive Replay, BackToMap and BackToHome.
    void (GameController::*leave)();
    const char* scene;  // "" when nothing is loaded
    bool menuTrack;
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveLevel : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveLevel, LoadsTheSceneAndRunsTimeAgain) {
    const LeaveCase& c = GetParam();
    Engine e;
    addScenes(e, {"level7", "levelBoss1", "levelBoss5", "LevelManager", "Home", "Elsewhere"});
    // Starts in a scene that no action leads to, so a case that loads nothing can be recognised by
    // still being here.
    e.openScene("Elsewhere");
    e.prefs().setInt("CurrentLevel", c.level);
    // Differs from the 5 that Replay stores, so the refill shows up, and so does a wrong refill by
    // the other two actions.
    e.prefs().setInt("Bullet", 1);
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    // The menus are opened by hand so that finding them hidden later is the work of the leaving
    // action.
    game.gameOverMenu->setActive(true);
    game.winGameMenu->setActive(true);
    game.buttonsWin->setActive(true);
    // Stops time and plays sound 14 once; the leaving action must undo the first and adds the
    // second play expected below.
    game.Pause();
    const int tracksBefore = timesPlayed(e, 13);
    (game.*c.leave)();
    EXPECT_EQ(e.time().timeScale(), 1.0f);
    EXPECT_FALSE(shown(game.gameOverMenu) || shown(game.winGameMenu) || shown(game.buttonsWin));
    EXPECT_EQ(timesPlayed(e, 13) - tracksBefore, c.menuTrack ? 1 : 0);
    EXPECT_EQ(timesPlayed(e, 14), 2) << "the pause and the leaving click";
    const bool replay = c.leave == &GameController::Replay;
    EXPECT_EQ(e.prefs().getInt("Bullet"), replay ? 5 : 1);
    // The scene name is read only after another frame, which gives the requested load time to
    // happen.
    e.runFrame();
    EXPECT_TRUE(sameSceneName(e.sceneName(), *c.scene ? c.scene : "Elsewhere")) << e.sceneName();
}

// Negative levels select bosses, so -1 loads levelBoss1 and -5 loads levelBoss5. Level 0 and -6
// lie outside both ranges and load nothing, though time, menus and bullets are still reset.
INSTANTIATE_TEST_SUITE_P(
    Actions, LeaveLevel,
    ::testing::Values(LeaveCase{"ReplayLevel", 7, &GameController::Replay, "level7", false},
                      LeaveCase{"ReplayBoss1", -1, &GameController::Replay, "levelBoss1", false},
                      LeaveCase{"ReplayBoss5", -5, &GameController::Replay, "levelBoss5", false},
                      LeaveCase{"ReplayLevelZero", 0, &GameController::Replay, "", false},
                      LeaveCase{"ReplayBeyondBosses", -6, &GameController::Replay, "", false},
                      LeaveCase{"BackToMap", 7, &GameController::BackToMap, "LevelManager", true},
                      LeaveCase{"BackToHome", -2, &GameController::BackToHome, "Home", true}),
    [](const auto& info) { return info.param.name; });

TEST(GameController, ResetLoadsTheLevelOneSecondLater) {
    Engine e;
    addScenes(e, {"level4", "Here"});
    e.openScene("Here");
    e.prefs().setInt("CurrentLevel", 4);
    GameController& game = addGameController(e);
    e.runFrame();
    // ResetCo is a routine and has to be started on the controller. The checks at 0.9 and about
    // 1.1 seconds enclose the one-second wait without depending on the exact frame.
    game.startRoutine(game.ResetCo());
    runFor(e, 0.9f);
    EXPECT_EQ(e.sceneName(), "Here");
    runFor(e, 0.2f);
    EXPECT_EQ(e.sceneName(), "level4");
}

TEST(GameController, ImpactAndSparkleEffectsPlayWhereAsked) {
    Engine e;
    GameController& game = addGameController(e);
    e.runFrame();
    game.BulletGun({3, 2, 0});
    EXPECT_EQ(game.bulletGun->transform().position(), Vec3(3, 2, 0));
    EXPECT_EQ(game.bulletGun->playCount(), 1u);

    // Unlike bulletGun, which is one object moved to each impact, the sparkle is a fresh clone, so
    // it has to be looked up by its name.
    game.CoinSelectedParticle({1, 5, 0});
    SceneObject* copy = e.findByName("CoinSelected(Clone)");
    ASSERT_NE(copy, nullptr);
    // The clone is destroyed during the test. A Ref turns false then, whereas the raw pointer
    // would dangle.
    Ref<SceneObject> sparkle(copy);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 5, 0));
    EXPECT_EQ(copy->get<ParticleEffect>()->playCount(), 1u);
    runFor(e, 0.9f);
    EXPECT_TRUE(sparkle);
    runFor(e, 0.2f);
    EXPECT_FALSE(sparkle) << "each sparkle goes after a second";
}

TEST(GameController, CheckpointSoundAndMoveToCheckpoint) {
    Engine e;
    Level level(e);
    e.runFrame();
    level.game.CheckPointUnlock();
    EXPECT_EQ(timesPlayed(e, 12), 1);
    // Puts the checkpoint at a distinctive point, so the player's later position can only match by
    // being moved there.
    level.game.currentCheckpoint->transform().setPosition({7, 3, 0});
    level.game.ResetToCheckPoint();
    EXPECT_EQ(level.playerObject().transform().position(), Vec3(7, 3, 0));
}

TEST(GameController, InstanceMakesAStandInThatToleratesMissingParts) {
    Engine e;
    e.prefs().setInt("CurrentLevel", 9);
    e.prefs().setInt("World", 3);
    // No controller was added, so this call creates one, and later calls must return the same
    // object. Its 3 lives are there before any frame has run.
    GameController* standIn = GameController::Instance(e);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->object().name(), "GameController");
    EXPECT_EQ(GameController::Instance(e), standIn);
    EXPECT_EQ(standIn->Blood(), 3);
    // None of its references are set, and no sound service exists.
    standIn->PlayerBleed();
    standIn->AddBlood({0, 0, 0});
    standIn->BulletGun({0, 0, 0});
    standIn->CoinSelectedParticle({0, 0, 0});
    standIn->Pause();
    standIn->Resume();
    standIn->CheckPointUnlock();
    standIn->GameOver();
    standIn->UseCoin();
    standIn->WatchVideo();
    standIn->WinGame();
    standIn->RespawnPlayer();
    standIn->ShowStar(3);
    runFor(e, 15);
    EXPECT_EQ(GameController::Instance(e), standIn);
}

}  // namespace
}  // namespace wildhop


namespace wildhop {
namespace {

// Every heart of every level's HUD has an empty slot drawn behind it, in the same place, so
// a lost heart shows as an empty one rather than vanishing.
TEST(Hearts, ALostHeartLeavesItsEmptySlotInSight) {
    using testing::gameContent;
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : testing::levelScenes()) {
        SCOPED_TRACE(level);
        Engine e;
        // A failed ASSERT leaves the whole test, so the remaining levels are not tried;
        // SCOPED_TRACE names the level that stopped it.
        ASSERT_TRUE(testing::openGameScene(e, lib, level));
        e.runFrame();
        GameController* game = e.findFirst<GameController>();
        ASSERT_NE(game, nullptr);
        // Two hurts give both kinds to check in one pass: blood1 still lit, blood2 and blood3
        // lost.
        game->PlayerBleed();
        game->PlayerBleed();
        const std::vector<UiNode> nodes = collectUi(e, e.screen());
        for (const Ref<SceneObject>& heart : {game->blood1, game->blood2, game->blood3}) {
            ASSERT_TRUE(heart);
            // The box is asked of the heart itself and not taken from the node list, so a hidden
            // heart has a place to compare too.
            const UiBox at = uiBoxOf(*heart, e.screen());
            bool slotBehind = false;
            // Nodes come in drawing order. A heart that is not in the list never triggers the
            // break, and then every node is a candidate.
            for (const UiNode& node : nodes) {
                if (node.object == heart.get()) {
                    break;  // only what is drawn before the heart lies behind it
                }
                const Image* image = node.object->get<Image>();
                // All four box values must match exactly, so a slot shifted or resized even
                // slightly does not count. Nodes without an Image are passed over by the null
                // check.
                slotBehind =
                    slotBehind || (image && image->sprite == "heart/empty" && node.box.x == at.x &&
                                   node.box.y == at.y && node.box.w == at.w && node.box.h == at.h);
            }
            EXPECT_TRUE(slotBehind) << heart->name() << " has no empty slot behind it";
        }
        EXPECT_TRUE(game->blood1->activeSelf());
        EXPECT_FALSE(game->blood2->activeSelf()) << "two hearts lost";
    }
}

}  // namespace
}  // namespace wildhop
