#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// The recorded first run: consent, home, the map, level 1's play menu, and level 1.
TEST(FirstRunPlaytest, FromTheFirstSceneIntoLevelOne) {
    const fs::path content = fs::path(WILDHOP_SOURCE_DIR) / "content";
    ContentLibrary lib(content, gameComponents());
    Engine e;
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    auto script = ScriptedInput::load((content / "playtests/FirstRun.input").string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    // With the default ads the executable plays: the splash and the play button's
    // interstitial each cover the screen for two seconds.
    auto ads = SimulatedAdsConfig::load((content / "ads.json").string(), error);
    ASSERT_TRUE(ads) << error;
    e.setAdNetworks(makeSimulatedAdNetworks(e, *ads));
    ASSERT_TRUE(e.openScene("Start"));
    std::vector<std::string> scenes{e.sceneName()};
    for (int frame = 0; frame < 560; ++frame) {
        e.runFrame();
        if (scenes.back() != e.sceneName()) {
            scenes.push_back(e.sceneName());
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Start", "Home", "LevelManager", "Level1"}));
    EXPECT_EQ(e.prefs().getInt("c_gdpr"), 1);
    EXPECT_EQ(e.prefs().getInt("PersonalizedAds"), 1);
    EXPECT_EQ(e.prefs().getInt("CurrentLevel"), 1);
    EXPECT_EQ(e.prefs().getInt("World"), 1);
    EXPECT_EQ(e.prefs().getInt("Level1"), 1);
    EXPECT_EQ(e.prefs().getInt("Bullet"), 5);
    EXPECT_TRUE(e.log().contains("World 1"));
    EXPECT_FALSE(e.app().quitRequested());
    EXPECT_TRUE(e.log().contains("Ad shown: Tormel splash"));
    EXPECT_TRUE(e.log().contains("Ad shown: Kelvo interstitial"));
}

// Every later start passes straight on: no consent question, home about a second later.
TEST(FirstRunPlaytest, ALaterStartGoesStraightHome) {
    const fs::path content = fs::path(WILDHOP_SOURCE_DIR) / "content";
    ContentLibrary lib(content, gameComponents());
    Engine e;
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    e.prefs().setInt("c_gdpr", 1);
    ASSERT_TRUE(e.openScene("Start"));
    e.runFrame();
    SceneObject* panel = e.findByName("ConsentPanel");
    EXPECT_TRUE(panel == nullptr || !panel->activeSelf());
    e.runFrames(70);
    EXPECT_EQ(e.sceneName(), "Home");
}

}  // namespace
}  // namespace wildhop
