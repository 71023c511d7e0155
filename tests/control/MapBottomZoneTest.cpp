/*
 * Plays the game's real levels without a screen and checks that an attempt comes to an end. One
 * test takes the last life by hand at chosen places of each level; the other only holds a key down
 * in Level1. Both run frames until attemptEnded() sees one of the two closing menus, with a limit
 * on the frames so that a stuck level fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control/GameController.h"
#include "control/GameLevels.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

using namespace testing;

// An empty reference counts as not shown, and so does a menu that is active itself but has an
// inactive parent.
bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// An attempt is over when the game-over menu or the continue offer shows.
bool attemptEnded(const GameController& game) {
    return shown(game.gameOverMenu) || shown(game.continueMenu);
}

// The player loses the last life at several places along the map of every level, with and
// without a checkpoint reached, and drops through the ground: the attempt must end each time.
TEST(EveryLevel, LosingTheLastLifeAnywhereEndsTheAttempt) {
    const std::vector<std::string> levels = levelScenes();
    // Without this, an empty list of levels would let the loops pass with nothing checked.
    ASSERT_NE(std::find(levels.begin(), levels.end(), "Level1"), levels.end());
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : levels) {
        for (bool checkpoint : {false, true}) {
            for (float along : {0.03f, 0.2f, 0.4f, 0.6f, 0.8f, 0.97f}) {
                SCOPED_TRACE(level + (checkpoint ? ", after a checkpoint" : "") + ", at " +
                             std::to_string(along) + " of the map");
                // A new engine for each combination keeps lives, checkpoint and menus from
                // carrying over; only the content library is shared.
                Engine e;
                ASSERT_TRUE(openGameScene(e, lib, level));
                e.runFrame();
                GameController* game = e.findFirst<GameController>();
                PlayerController* player = e.findFirst<PlayerController>();
                ASSERT_TRUE(game && player);
                const MapSpan span = mapSpan(e);
                ASSERT_LT(span.left, span.right) << "the level has a map";
                if (checkpoint) {
                    game->CheckPointUnlock();
                }
                // On a map from 0 to 100, 0.03 gives x = 3 and 0.97 gives x = 97, so the player
                // stays within both ends.
                const float x = span.left + along * (span.right - span.left);
                player->transform().setPosition({x, span.top - 1, 0});
                // Speed left from the first frame would shift the place under test, so the fall
                // begins at rest.
                if (auto* body = player->object().get<PhysicsBody>()) {
                    body->setVelocity({0, 0});
                }
                game->Blood(1);
                player->Bleed(1);
                ASSERT_TRUE(player->IsDead()) << "the last life is lost";
                // 600 frames are ten seconds at 60 frames a second.
                for (int i = 0; i < 600 && !attemptEnded(*game); ++i) {
                    e.runFrame();
                }
                EXPECT_TRUE(attemptEnded(*game));
                EXPECT_TRUE(game->isGameOver);
                // The continue offer must show exactly when a checkpoint was reached; otherwise
                // the game-over menu has ended the attempt.
                EXPECT_EQ(shown(game->continueMenu), checkpoint);
            }
        }
    }
}

TEST(Level1, HoldingRightFromTheStartEndsTheAttemptWithinTwentySeconds) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    // A fixed seed makes the run repeatable.
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    // The script has a press and no release, so the key stays down for the whole run.
    auto script = ScriptedInput::parse("1 right down\n", "hold right", error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Level1"));
    e.runFrame();
    GameController* game = e.findFirst<GameController>();
    ASSERT_NE(game, nullptr);
    int frames = 0;
    for (; frames < 20 * 60 && !attemptEnded(*game); ++frames) {
        e.runFrame();
    }
    EXPECT_TRUE(attemptEnded(*game)) << "still playing after 20 s";
}

}  // namespace
}  // namespace wildhop
