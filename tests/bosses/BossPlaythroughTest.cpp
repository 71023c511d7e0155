#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "control/GameController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// The recorded boss fights: from a fresh store with five bullets, each beats its boss and
// wins the level with the boss's payout and nothing else.

struct Fight {
    int boss;
    int coins;
};

/// The frame count a recording names in its first line ("... run 1784 frames.").
int framesOf(const fs::path& recording) {
    std::ifstream in(recording);
    std::string first;
    std::getline(in, first);
    std::smatch m;
    return std::regex_search(first, m, std::regex("run ([0-9]+) frames")) ? std::stoi(m[1]) : 0;
}

class BossPlaythrough : public ::testing::TestWithParam<Fight> {};

TEST_P(BossPlaythrough, BeatsTheBossAndWinsWithItsPayout) {
    const Fight f = GetParam();
    const std::string scene = "LevelBoss" + std::to_string(f.boss);
    const fs::path content = fs::path(WILDHOP_SOURCE_DIR) / "content";
    const fs::path recording = content / "playtests" / (scene + ".input");
    const int frames = framesOf(recording);
    ASSERT_GT(frames, 0) << recording << " names no frame count";

    ContentLibrary lib(content, gameComponents());
    Engine e;
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    e.prefs().setInt("CurrentLevel", -f.boss);
    e.prefs().setInt("Coin", 0);
    e.prefs().setInt("Bullet", 5);
    std::string error;
    auto script = ScriptedInput::load(recording.string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene(scene));
    // The arena's map is shifted so that world x 0 is its middle: the boss stands where its
    // prefab says, right of the player.
    SceneObject* bossObject = e.findByName("Boss" + std::to_string(f.boss));
    const SceneObject* player = e.findByName("Player");
    ASSERT_TRUE(bossObject && player);
    EXPECT_GT(bossObject->transform().position().x, player->transform().position().x + 5);
    e.runFrames(frames);

    EXPECT_EQ(e.prefs().getInt("Boss" + std::to_string(f.boss)), 1);
    EXPECT_EQ(e.prefs().getInt("Coin"), f.coins);
    EXPECT_EQ(e.prefs().getInt("CoinAchievement"), f.coins);
    EXPECT_EQ(e.sceneName(), scene) << "the win menu waits; nothing left the level";
    SceneObject* win = e.findByName("WinGameMenu");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->activeInHierarchy()) << "the win menu shows";

    // The win menu's next button leads to the world map, the way to the next world.
    GameController* game = e.findFirst<GameController>();
    ASSERT_NE(game, nullptr);
    game->NextLevel();
    for (int i = 0; i < 600 && e.sceneName() == scene; ++i) {
        e.runFrame();
    }
    EXPECT_EQ(e.sceneName(), "LevelManager");
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossPlaythrough,
                         ::testing::Values(Fight{1, 101}, Fight{2, 301}, Fight{3, 303}),
                         [](const auto& info) { return "Boss" + std::to_string(info.param.boss); });

}  // namespace
}  // namespace wildhop
