#include <gtest/gtest.h>

#include <filesystem>

#include "control/GameController.h"
#include "control/GameDataController.h"
#include "game/GameComponents.h"
#include "items/BrickController.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using testing::KeyScript;

// Level 8 hides four coins in a nook in the foot of its middle step, behind a brick that
// faces the gap between the first two steps. The player walks in from the gap, takes the
// coins, and must be able to walk back out: the nook is a dead end one tile high.
TEST(Level8Secrets, TheNookInTheMiddleStepOpensGivesItsCoinsAndLetsThePlayerOut) {
    KeyScript keys;
    ContentLibrary lib(fs::path(WILDHOP_SOURCE_DIR) / "content", gameComponents());
    Engine e;
    keys.attach(e);
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    e.prefs().setInt("CurrentLevel", 8);
    e.prefs().setInt("Bullet", 5);
    ASSERT_TRUE(e.openScene("Level8"));
    e.runFrame();
    PlayerController* player = e.findFirst<PlayerController>();
    GameDataController* data = e.findFirst<GameDataController>();
    GameController* game = e.findFirst<GameController>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(game, nullptr);
    const size_t bricks = e.findAll<BrickController>().size();

    auto hold = [&](Key key, int frames) {
        keys.down(key);
        for (int i = 0; i < frames; ++i) {
            e.runFrame();
        }
        keys.up(key);
        for (int i = 0; i < 30; ++i) {
            e.runFrame();
        }
    };

    player->transform().setPosition({163.5f, 4.5f, 0});  // in the gap, feet on the ground
    for (int i = 0; i < 30; ++i) {
        e.runFrame();
    }
    const int coins = data->_Coin(), lives = game->Blood();
    hold(Key::Right, 120);
    EXPECT_EQ(bricks - e.findAll<BrickController>().size(), 1u) << "the brick gave way";
    EXPECT_EQ(data->_Coin() - coins, 4);
    EXPECT_GT(player->transform().position().x, 169.5f) << "walked to the nook's end";
    EXPECT_LT(player->transform().position().y, 5.5f) << "inside the step, not on it";

    hold(Key::Left, 90);
    EXPECT_LT(player->transform().position().x, 165.5f) << "walked back out into the gap";
    EXPECT_EQ(game->Blood(), lives) << "nothing in there hurts";
}

}  // namespace
}  // namespace wildhop
