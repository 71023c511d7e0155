// The orchestrator and the update notice in the game's own scenes, with the game's own ads
// files, as the executable runs them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "control/AudioController.h"
#include "game/GameComponents.h"
#include "game/LongLivedServices.h"
#include "menus/LevelManager.h"
#include "platform/Engine.h"
#include "platform/LocalHttpServer.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "services/AdsManager.h"
#include "services/UpdatePopup.h"

namespace wildhop::testing {
namespace {

namespace fs = std::filesystem;

// The tests read the game's real content from the source tree, so an edit to a scene, a recording
// or an ads file can change their results.
const fs::path kContent = fs::path(WILDHOP_SOURCE_DIR) / "content";

/// The game as `wildhop --headless --scene NAME --ads FILE` starts it.
struct GameRun {
    // The scenes, settings and ad networks are all in place before open() is called. The engine is
    // declared before the library, so it is built first and destroyed last.
    explicit GameRun(const char* adsFile = "ads.json") : lib(kContent, gameComponents()) {
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        std::string error;
        auto config = SimulatedAdsConfig::load((kContent / adsFile).string(), error);
        EXPECT_TRUE(config) << error;
        // A config that cannot be loaded is recorded as a failure, but the run goes on with
        // default settings, because a constructor cannot use the fatal ASSERT macros.
        e.setAdNetworks(makeSimulatedAdNetworks(e, config.value_or(SimulatedAdsConfig{})));
    }
    // The order matters: the first group of services must exist when the scene comes up, since the
    // scene may call on them at its start, and the second is added once the scene is there. The
    // chain stops at the first step that fails.
    bool open(const char* scene) {
        return addServicesBeforeScene(e, lib) && e.openScene(scene) &&
               addServicesAfterScene(e, lib);
    }
    // A script that does not parse fails the test, but ASSERT leaves just this helper; the caller
    // carries on without input.
    void play(const std::string& script) {
        std::string error;
        auto input = ScriptedInput::parse(script, "test", error);
        ASSERT_TRUE(input) << error;
        input->attach(e);
    }
    Engine e;
    ContentLibrary lib;
};

// The before values are stored as preferences ahead of opening the scene and the after values are
// compared once the frames have run. Zero frames means the count is read from the recording
// itself.
struct PlaythroughCase {
    const char* scene;
    const char* input;
    int frames;
    std::vector<std::pair<const char*, int>> before, after;
};

class PlaythroughWithAds : public ::testing::TestWithParam<PlaythroughCase> {};

// The recorded runs as the executable plays them: default ads, the long-lived services, and
// an interstitial over every win.
TEST_P(PlaythroughWithAds, StillWins) {
    const PlaythroughCase& c = GetParam();
    GameRun run;
    // A recording holds input, not outcomes, so the random numbers must start from the same seed
    // in each run for the playthrough to end the same way.
    run.e.random().reseed(1);
    // Stored before the scene opens, so that whatever the scene reads at its start already sees
    // them.
    for (const auto& [key, value] : c.before) {
        run.e.prefs().setInt(key, value);
    }
    std::string error;
    auto script = ScriptedInput::load((kContent / "playtests" / c.input).string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(run.e);
    int frames = c.frames;
    if (frames == 0) {  // the count the recording names in its first line ("run N frames")
        std::ifstream in(kContent / "playtests" / c.input);
        std::string first;
        std::getline(in, first);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(first, m, std::regex("run ([0-9]+) frames"))) << first;
        // The first captured group is the number, so a first line containing "run 1400 frames"
        // gives 1400.
        frames = std::stoi(m[1]);
    }
    ASSERT_TRUE(run.open(c.scene));
    run.e.runFrames(frames);
    for (const auto& [key, value] : c.after) {
        // No case expects -1, so a key that was never written fails here and cannot pass as a
        // default.
        EXPECT_EQ(run.e.prefs().getInt(key, -1), value) << key;
    }
}

// A win unlocks what comes next: with CurrentLevel 41 the Playground run must leave Level42 at 1,
// and with 40 the Bestiary run leaves Level41. The bosses use negative numbers, so -1 must set
// Boss1. PlayerSandbox checks just the bullets, which go from 5 to 3. The lambda names each test
// after its scene, so scene names must be unique in this list.
INSTANTIATE_TEST_SUITE_P(
    Recorded, PlaythroughWithAds,
    ::testing::Values(
        PlaythroughCase{"Level1", "Level1.input", 1400, {}, {{"StarLevel1", 3}, {"Level2", 1}}},
        PlaythroughCase{"Level2",
                        "Level2.input",
                        3000,
                        {{"CurrentLevel", 2}},
                        {{"StarLevel2", 3}, {"Level3", 1}}},
        PlaythroughCase{"LevelBoss1",
                        "LevelBoss1.input",
                        0,
                        {{"CurrentLevel", -1}, {"Coin", 0}, {"Bullet", 5}},
                        {{"Boss1", 1}, {"Coin", 101}}},
        PlaythroughCase{"LevelBoss2",
                        "LevelBoss2.input",
                        0,
                        {{"CurrentLevel", -2}, {"Coin", 0}, {"Bullet", 5}},
                        {{"Boss2", 1}, {"Coin", 301}}},
        PlaythroughCase{"LevelBoss3",
                        "LevelBoss3.input",
                        0,
                        {{"CurrentLevel", -3}, {"Coin", 0}, {"Bullet", 5}},
                        {{"Boss3", 1}, {"Coin", 303}}},
        PlaythroughCase{"Playground",
                        "Playground.input",
                        2000,
                        {{"CurrentLevel", 41}, {"Bullet", 0}},
                        {{"Level42", 1}, {"Bullet", 2}}},
        PlaythroughCase{"Bestiary",
                        "Bestiary.input",
                        4300,
                        {{"CurrentLevel", 40}, {"Bullet", 30}},
                        {{"Level41", 1}, {"EnemyKilled", 14}}},
        PlaythroughCase{
            "PlayerSandbox", "PlayerSandbox.input", 600, {{"Bullet", 5}}, {{"Bullet", 3}}}),
    [](const auto& info) { return std::string(info.param.scene); });

// The gain is added to the 70 coins the test starts with; inviteAfter is the InviteAds value left
// at the end.
struct FreeCoinCase {
    const char* adsFile;
    int coinGain;
    int inviteAfter;
};

class MapFreeCoins : public ::testing::TestWithParam<FreeCoinCase> {};

TEST_P(MapFreeCoins, TheFreeCoinButtonPaysThirtyForAFinishedVideoOnly) {
    GameRun run(GetParam().adsFile);
    run.e.prefs().setInt("Coin", 70);
    run.e.prefs().setInt("CoinAchievement", 500);
    ASSERT_TRUE(run.open("LevelManager"));
    run.play("10 tap FreeCoinButton\n");
    run.e.runFrames(10 * 60);  // ten seconds
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 70 + GetParam().coinGain);
    EXPECT_EQ(run.e.prefs().getInt("InviteAds", 0), GetParam().inviteAfter);
    // The thirty coins are a gift and must not count towards the coin achievement.
    EXPECT_EQ(run.e.prefs().getInt("CoinAchievement", 0), 500);
    LevelManager* map = run.e.findFirst<LevelManager>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->coinText.get(), nullptr);
    // The stored total and the label are separate; this catches a reward that is saved but not
    // shown until the map is opened again.
    EXPECT_EQ(map->coinText->text, std::to_string(70 + GetParam().coinGain))
        << "the map shows the new total";
    EXPECT_EQ(run.e.findByName("AdScreen"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AdsFiles, MapFreeCoins,
                         ::testing::Values(FreeCoinCase{"ads.json", 30, 0},
                                           FreeCoinCase{"ads-skipped.json", 0, 1}));

TEST(LongLivedServices, TheMapOpenedOnItsOwnShowsTheBannerItAsksForAtItsStart) {
    GameRun run;
    ASSERT_TRUE(run.open("LevelManager"));
    run.e.runFrames(2);
    // The cast is valid because GameRun installs the simulated networks.
    auto& kelvo = static_cast<SimulatedKelvo&>(*run.e.adNetworks().kelvo);
    // The map asks for the banner as it starts, so this fails if the ads service is added after
    // the map has started.
    EXPECT_TRUE(kelvo.bannerShown());
}

// The instances are remembered in Level1 and compared after Home is loaded. Equal pointers show
// that the same objects survived, and the counts of one show that no second copy stayed beside
// them.
TEST(LongLivedServices, ASceneOpenedOnItsOwnGetsThemAndKeepsThemAcrossLoads) {
    GameRun run;
    ASSERT_TRUE(run.open("Level1"));
    run.e.runFrames(2);
    AdsManager* ads = AdsManager::Instance();
    AudioController* sound = AudioController::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(run.e.findAll<AudioController>().size(), 1u) << "the level's own copy went";
    // Home is loaded directly, without adding the services again, so whatever is found afterwards
    // has lived through the load or come with the scene.
    ASSERT_TRUE(run.e.loadScene("Home"));
    run.e.runFrames(3);
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(AudioController::Instance(), sound);
    EXPECT_EQ(run.e.findAll<AdsManager>().size(), 1u);
    EXPECT_EQ(run.e.findAll<AudioController>().size(), 1u);
}

TEST(Splash, ComesUpOverHomeAfterTheFirstLoadersSwitchAndGoesAfterTwoSeconds) {
    GameRun run;
    run.e.prefs().setInt("c_gdpr", 1);
    ASSERT_TRUE(run.open("Start"));
    // The helper must not add a second manager to a scene that already holds one.
    EXPECT_EQ(run.e.findAll<AdsManager>().size(), 1u) << "the first scene brings its own";
    // The wait is capped at 300 frames, so a loader that never switches fails the check below and
    // does not hang the test.
    for (int i = 0; i < 300 && run.e.sceneName() != "Home"; ++i) {
        run.e.runFrame();
    }
    ASSERT_EQ(run.e.sceneName(), "Home");
    // The splash is looked for one frame after the switch, not in the frame that changes the
    // scene.
    run.e.runFrame();
    EXPECT_TRUE(run.e.log().contains("Ad shown: Tormel splash"));
    EXPECT_NE(run.e.findByName("AdScreen"), nullptr);
    // Two seconds at sixty frames each, with five frames to spare.
    run.e.runFrames(2 * 60 + 5);
    EXPECT_EQ(run.e.findByName("AdScreen"), nullptr);
}

/// Home with its notice pointed at a local server (as the level value would point it).
struct HomeWithNotice : GameRun {
    explicit HomeWithNotice(const std::string& document) {
        server.serve("/version.json", document);
        // The announced 1.3 must differ from the running version for the notice to come up, so the
        // version is fixed here and not taken from the build.
        e.app().setVersionText("1.2");
        EXPECT_TRUE(open("Home"));
        UpdatePopup* popup = e.findFirst<UpdatePopup>();
        EXPECT_NE(popup, nullptr);
        if (popup) {
            // The scene is open but no frame has run yet, so the address is replaced before the
            // first frame can start a download.
            popup->jsonUrl = server.address("/version.json");
        }
    }
    /// Runs `frames` frames; the download is answered within the first ten (frames run far
    /// faster than real time here, so the test waits for it there).
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (e.time().frameCount() == 10) {
                // The wait ends after five real seconds at most, so a request that never finishes
                // leads to a failed expectation and not to an endless loop.
                auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (e.http().running() > 0 && std::chrono::steady_clock::now() < giveUp) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }
            e.runFrame();
        }
    }
    LocalHttpServer server;
};

// The name and the address are pasted into the JSON unescaped, so they must not contain quotes or
// backslashes.
std::string announcing(const char* name, const char* url) {
    return std::string(R"({"version": {"name": ")") + name +
           R"(", "title": "Wildhop 1.3", "content": "Three new levels", "url": ")" + url +
           R"(", "noskip": "no"}})";
}

// Reads the scene's description without opening it. The other notice tests overwrite this address,
// so they would not notice if the content stopped setting it.
TEST(HomeNotice, TheLevelValueNamesTheDocumentsAddress) {
    GameRun run;
    ContentErrors errors;
    auto home = run.lib.describeScene("Home", errors);
    ASSERT_TRUE(home);
    bool found = false;
    for (const auto& v : home->levelValues) {
        found = found || (v.type == "UpdatePopup" && v.field == "jsonUrl");
    }
    EXPECT_TRUE(found);
}

TEST(HomeNotice, SkipTappedTwoSecondsInStoresTheAnnouncedVersion) {
    HomeWithNotice home(announcing("1.3", "https://store.wildhop.test/game"));
    home.play("120 tap ButtonSkip\n");
    // Ninety frames take the run past the download but not to the tap at frame 120; the forty that
    // follow take it to 130, past the tap.
    home.runFrames(90);
    SceneObject* panel = home.e.findByName("UpdatePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    home.runFrames(40);
    EXPECT_FALSE(panel->activeSelf());
    // The version is stored as a whole number without its dot: "1.3" becomes 13.
    EXPECT_EQ(home.e.prefs().getInt("skipvs", 0), 13);
}

TEST(HomeNotice, UpdateRefusesAFileAddress) {
    HomeWithNotice home(announcing("1.3", "file:///etc/passwd"));
    home.play("120 tap ButtonUpdate\n");
    home.runFrames(130);
    // No opened address would also be the result of a tap that missed, so the log line checked
    // below is needed to show that the button was reached and the address turned down.
    EXPECT_TRUE(home.e.app().opened().empty());
    bool refused = false;
    for (const auto& line : home.e.log().lines()) {
        refused = refused || (line.find("Refused") != std::string::npos &&
                              line.find("file:///etc/passwd") != std::string::npos);
    }
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace wildhop::testing
