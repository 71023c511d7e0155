/*
 * Validates the game's content folder against the built asset catalog, then plays scenes
 * headlessly from scripted input and judges them by saved preferences and the player's position.
 * Each test builds its own content library and engine, so no state passes between tests. The play
 * tests share one order: register the scenes, apply the settings, attach the script, open the
 * scene, and only then run frames and look at the results.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

fs::path gameContent() {
    return fs::path(WILDHOP_SOURCE_DIR) / "content";
}

// Puts one error on each line, so a failed check prints the whole list at once; an empty list
// gives an empty string.
std::string joined(const ContentErrors& errors) {
    std::string s;
    for (const auto& e : errors) {
        s += e.line() + "\n";
    }
    return s;
}

TEST(GameContent, EverySceneAndPrefabChecksAgainstTheBuiltAssets) {
    AssetCatalog assets;
    ASSERT_TRUE(assets.load(AssetCatalog::defaultFolder())) << assets.error();
    ContentLibrary lib(gameContent(), gameComponents());
    // The callback holds the catalog by reference, so the catalog is declared before the library
    // and outlives it. Any kind other than Sprite is looked up as a clip.
    lib.setAssetCheck([&](AssetKind kind, const std::string& name) {
        return kind == AssetKind::Sprite ? assets.hasSprite(name) : assets.hasClip(name);
    });
    ContentErrors errors = lib.checkAll();
    EXPECT_TRUE(errors.empty()) << joined(errors);
}

TEST(GameContent, SandboxPlaytestRunsJumpsTwiceAndFiresTwo) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    // Set before the scene opens; two shots from five leave the 3 expected at the end.
    e.prefs().setInt("Bullet", 5);
    std::string error;
    auto script =
        ScriptedInput::load((gameContent() / "playtests/PlayerSandbox.input").string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("PlayerSandbox"));
    SceneObject* player = e.findByName("Player");
    ASSERT_NE(player, nullptr);
    float startY = player->transform().position().y;
    float highest = startY, startX = player->transform().position().x;
    // The height is sampled after every frame because the peak is over long before frame 600; the
    // final position can only show the landing.
    for (int i = 0; i < 600; ++i) {
        e.runFrame();
        highest = std::max(highest, player->transform().position().y);
    }
    EXPECT_EQ(e.prefs().getInt("Bullet"), 3);
    EXPECT_GT(player->transform().position().x, startX + 5) << "the player ran right";
    // One jump at 13 units a second under three times gravity rises about 2.9 units; the air
    // jump on top of it goes clearly higher.
    EXPECT_GT(highest - startY, 3.5f);
    EXPECT_NEAR(player->transform().position().y, startY, 0.05f) << "back on the ground";
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

TEST(GameContent, RecordedPlaythroughTakesEveryStarAndWinsLevel1) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    // A fixed seed repeats the same random draws on every run, so the recorded input, which is
    // tied to frame numbers, meets the same level each time.
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    auto script = ScriptedInput::load((gameContent() / "playtests/Level1.input").string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Level1"));
    e.runFrames(1400);
    EXPECT_EQ(e.prefs().getInt("StarLevel1"), 3);
    EXPECT_EQ(e.prefs().getInt("Level2"), 1);
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

TEST(GameContent, OnScreenButtonsOfLevel1SteerThePlayerAndPause) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    // Right is held from frame 1 to 60 with a one-frame jump press at 40, so both fall within the
    // first loop's 60 frames.
    auto script = ScriptedInput::parse(
        "1 press MoveRight\n40 press JumpButton\n41 release JumpButton\n60 release MoveRight\n"
        "90 tap PauseButton\n",
        "buttons", error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Level1"));
    SceneObject* player = e.findByName("Player");
    ASSERT_NE(player, nullptr);
    Vec3 start = player->transform().position();
    float highest = start.y;
    for (int i = 0; i < 60; ++i) {
        e.runFrame();
        highest = std::max(highest, player->transform().position().y);
    }
    EXPECT_GT(player->transform().position().x, start.x + 3) << "the right button runs";
    EXPECT_GT(highest, start.y + 1.5f) << "the jump button jumps";
    // These bring the total to 100 frames, past the pause tap at 90.
    e.runFrames(40);
    EXPECT_EQ(e.time().timeScale(), 0.0f) << "the pause button pauses";
    SceneObject* menu = e.findByName("PauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->activeInHierarchy());
    // Without at least one line the loop below would pass having checked nothing.
    EXPECT_TRUE(e.log().lines().size() >= 1);
    for (const auto& line : e.log().lines()) {
        EXPECT_EQ(line.find("Button call"), std::string::npos) << line;
        EXPECT_EQ(line.find("no active button"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace wildhop
