#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "content/FixtureContent.h"
#include "control/GameController.h"
#include "game/GameComponents.h"
#include "mechanisms/HelpController.h"
#include "mechanisms/RunnerLevel.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::KeyScript;

// A chase stretch on the game's own prefabs: flat ground 90 units long with its top at y = 4,
// the player's start at x = 5, a checkpoint at x = 10 with the chasing wall one unit behind
// it (where the respawn puts it back), and the chase zone from x = 11 to 60, from far below
// the ground to far above any jump. The map names the wall as the level controller's hazard.
constexpr float kCheckpointX = 10;
constexpr float kWallX = kCheckpointX - 1;
constexpr float kZoneLeft = 11, kZoneRight = 60;
constexpr float kStep = 0.02f;
constexpr int kMarginSteps = 50;  // a respawned player who stops has at least a second

constexpr int kMapHeight = 12;

json mapObject(int id, const std::string& type, float x, float y, json properties = nullptr) {
    json o = testing::mapPoint(id, type, x, y, kMapHeight);
    if (!properties.is_null()) {
        o["properties"] = std::move(properties);
    }
    return o;
}

json property(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

/// Writes the fixture's content folder: the game's prefabs, tile sets, animations, effects and
/// settings, and the chase scene with its map. `ramie` is the map property's object id.
void writeChaseContent(const fs::path& dir, int ramie = 2) {
    testing::copyGameContent(dir);
    std::ofstream(dir / "scenes/Chase.scene.json") << R"({
  "map": "levels/chase.tmj",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [5, 6, -10],
     "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraFollow"}]},
    {"prefab": "SoundService"},
    {"id": "start", "name": "Start", "position": [5, 4.5]},
    {"prefab": "LevelCommon", "id": "level", "position": [0, -3],
     "fields": {"GameController": {"currentCheckpoint": {"ref": "start"}}}},
    {"prefab": "BulletPooler"},
    {"prefab": "Player", "id": "player", "position": [5, 4.5]}
  ]
})";
    constexpr int kWidth = 90, kHeight = kMapHeight;
    json data = json::array();
    for (int row = 0; row < kHeight; ++row) {
        for (int col = 0; col < kWidth; ++col) {
            data.push_back(row >= kHeight - 4 ? (row == kHeight - 4 ? 1 : 4) : 0);
        }
    }
    json zone = mapObject(3, "ChaseZone", kZoneLeft, 22,
                          json::array({property("HelpController.help", "object", 2)}));
    zone.erase("point");
    zone["width"] = (kZoneRight - kZoneLeft) * 16;
    zone["height"] = 32 * 16;  // y from -10 to 22
    const json objects =
        json::array({mapObject(1, "Checkpoint", kCheckpointX, 4,
                               json::array({property("CheckpointControl.minY", "float", 4.3),
                                            property("CheckpointControl.maxY", "float", 6.4)})),
                     mapObject(2, "ChaseWall", kWallX, 4), zone});
    json map = testing::groundMap(kWidth, kHeight, data, objects);
    map["properties"] = json::array({property("GameController.ramie", "object", ramie)});
    map["layers"][0]["properties"] = json::array({property("layer", "string", "Ground")});
    std::ofstream(dir / "levels/chase.tmj") << map.dump();
}

/// The chase scene loaded and started, one physics step a frame, with keys to press.
class ChaseStretch : public ::testing::Test {
protected:
    void SetUp() override {
        writeChaseContent(folder_.path());
        library_.emplace(folder_.path(), gameComponents());
        keys_.attach(e_);
        e_.random().reseed(1);
        library_->registerScenes(e_.scenes());
        library_->settings().apply(e_);
        e_.prefs().setInt("Coin", 1000);
        ASSERT_TRUE(e_.openScene("Chase"));
        e_.setFrameTime(kStep);
        e_.runFrame();
        game_ = e_.findFirst<GameController>();
        player_ = e_.findFirst<PlayerController>();
        zone_ = e_.findFirst<HelpController>();
        ASSERT_TRUE(game_ && player_ && zone_);
        wall_ = zone_->help.get();  // inactive, so no search finds it
        ASSERT_TRUE(wall_ && wall_->get<RunnerLevel>());
    }

    float wallX() const { return wall_->transform().position().x; }
    float playerX() const { return player_->transform().position().x; }
    bool wallShown() const { return wall_->activeSelf(); }
    bool continueOffered() const {
        return game_->continueMenu && game_->continueMenu->activeSelf();
    }

    /// Steps until `done` holds, at most `limit` steps; the steps it took, or -1.
    template <class F>
    int stepUntil(F done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return i;
            }
            e_.runFrame();
        }
        return done() ? limit : -1;
    }

    /// Loses the attempt to the wall and pays to continue: the player is back at the checkpoint.
    void payToContinue() {
        ASSERT_GE(stepUntil([&] { return continueOffered(); }), 0) << "the continue offer opens";
        game_->UseCoin();
        ASSERT_GE(stepUntil([&] { return !continueOffered() && !player_->IsDead(); }), 0);
        e_.runFrame();  // the zone hears of the move in the next step
    }

    /// Walks in until the wall sets off, then stops; the steps until the wall catches the
    /// player, counted from its first step.
    int stepsToBeCaughtStandingJustInside() {
        keys_.down(Key::Right);
        EXPECT_GE(stepUntil([&] { return wallShown(); }, 200), 0) << "the chase starts";
        keys_.up(Key::Right);
        return stepUntil([&] { return player_->IsDead(); }, 1000);
    }

    TempFolder folder_{"wildhop-chase"};
    std::optional<ContentLibrary> library_;
    Engine e_;
    KeyScript keys_;
    GameController* game_ = nullptr;
    HelpController* zone_ = nullptr;
    PlayerController* player_ = nullptr;
    SceneObject* wall_ = nullptr;
};

// The wall stands hidden until the player walks into the zone, then moves its speed every
// step, and stops (hidden again) once the player leaves the zone's far end.
TEST_F(ChaseStretch, TheWallRunsOnlyWhileThePlayerIsInTheZone) {
    EXPECT_EQ(game_->ramie.get(), wall_) << "the map names the wall as the controller's hazard";
    EXPECT_EQ(wall_->tag(), "Ramie");
    const float speed = wall_->get<RunnerLevel>()->speed;
    EXPECT_GT(speed * 50, 2.5f) << "no player outruns it by standing still";
    EXPECT_LT(speed * 50, 4) << "a player running at 5 units a second outruns it comfortably";
    e_.runFrames(100);
    EXPECT_FALSE(wallShown());
    EXPECT_FLOAT_EQ(wallX(), kWallX);

    keys_.down(Key::Right);
    ASSERT_GE(stepUntil([&] { return wallShown(); }, 200), 0);
    EXPECT_NEAR(playerX(), kZoneLeft - 0.45f, 0.25f) << "it sets off as the player walks in";
    for (int step = 0; step < 30; ++step) {
        const float before = wallX();
        e_.runFrame();
        ASSERT_NEAR(wallX() - before, speed, 1e-4f) << "step " << step;
    }
    ASSERT_GE(stepUntil([&] { return !wallShown(); }), 0) << "it stops at the far end";
    EXPECT_NEAR(playerX(), kZoneRight + 0.45f, 0.25f);
    EXPECT_FALSE(player_->IsDead()) << "outrun";
    const float stoppedAt = wallX();
    e_.runFrames(100);
    EXPECT_FLOAT_EQ(wallX(), stoppedAt);
    EXPECT_FALSE(wallShown());
}

// Caught, the attempt is lost; after the paid continue the wall is back beside the
// checkpoint and hidden, since the player stands before the zone. Standing there is safe for
// as long as the player likes; walking in and stopping is safe for more than a second; and a
// player who runs right at once outruns the wall to the stretch's end.
TEST_F(ChaseStretch, AfterTheContinueTheWallIsBackAndTheRespawnIsFair) {
    const int firstCatch = stepsToBeCaughtStandingJustInside();
    ASSERT_GE(firstCatch, kMarginSteps) << "a player who stops at the start of the chase";
    payToContinue();
    EXPECT_NEAR(playerX(), kCheckpointX, 0.05f);
    EXPECT_FALSE(wallShown()) << "the player is not in the zone";
    EXPECT_NEAR(wallX(), kWallX, wall_->get<RunnerLevel>()->speed + 1e-4f);

    e_.runFrames(250);
    EXPECT_FALSE(player_->IsDead()) << "standing at the checkpoint is safe";
    EXPECT_FALSE(wallShown());

    const int secondCatch = stepsToBeCaughtStandingJustInside();
    EXPECT_GE(secondCatch, kMarginSteps) << "the margin after a respawn";
    EXPECT_NEAR(secondCatch, firstCatch, 3) << "the respawn puts the wall where it started";
    payToContinue();

    keys_.down(Key::Right);
    ASSERT_GE(stepUntil([&] { return playerX() > kZoneRight + 1 || player_->IsDead(); }), 0);
    EXPECT_FALSE(player_->IsDead()) << "running at once outruns the wall";
    EXPECT_FALSE(wallShown());
    EXPECT_LT(wallX() + 3.5f, playerX() - 10) << "far behind at the end";
}

// A map property naming an object of the map links that object wherever the value lands (here
// in the level controller of a prefab); one naming an object the map does not have is one
// line at load, naming the map and the property.
TEST(ChaseMapValues, TheMapNamesTheControllersHazardOrSaysWhatIsWrong) {
    struct Case {
        int ramie;
        std::string error;
    };
    for (const Case& c :
         {Case{2, ""}, Case{99,
                            "levels/chase.tmj: -: GameController.ramie: names object 99, "
                            "which this map does not have"}}) {
        SCOPED_TRACE(c.ramie);
        TempFolder folder("wildhop-chase-map");
        writeChaseContent(folder.path(), c.ramie);
        ContentLibrary library(folder.path(), gameComponents());
        ContentErrors errors;
        auto scene = library.describeScene("Chase", errors);
        if (scene) {
            library.check(*scene, errors);
        }
        ASSERT_EQ(errors.size(), c.error.empty() ? 0u : 1u);
        if (!c.error.empty()) {
            EXPECT_EQ(errors.front().line(), c.error);
            continue;
        }
        Engine e;
        library.registerScenes(e.scenes());
        library.settings().apply(e);
        ASSERT_TRUE(e.openScene("Chase"));
        const GameController* game = e.findFirst<GameController>();
        ASSERT_TRUE(game && game->ramie);
        EXPECT_EQ(game->ramie->name(), "ChaseWall");
    }
}

// Level 11's recorded run meets the chase as a real beat: the wall sets off behind the player
// after the checkpoint, never gets closer than a safe gap, and has stopped before the goal.
TEST(ChaseInLevel11, TheRecordedRunOutrunsTheWallAndWinsWithItStopped) {
    ContentLibrary library(fs::path(WILDHOP_SOURCE_DIR) / "content", gameComponents());
    Engine e;
    e.random().reseed(1);
    library.registerScenes(e.scenes());
    library.settings().apply(e);
    e.prefs().setInt("CurrentLevel", 11);
    e.prefs().setInt("Bullet", 5);
    std::string error;
    auto script = ScriptedInput::load(
        (fs::path(WILDHOP_SOURCE_DIR) / "content/playtests/Level11.input").string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Level11"));
    e.runFrame();
    const GameController* game = e.findFirst<GameController>();
    const PlayerController* player = e.findFirst<PlayerController>();
    const HelpController* zone = e.findFirst<HelpController>();
    ASSERT_TRUE(game && player && zone && zone->help);
    const SceneObject* wall = zone->help.get();
    EXPECT_EQ(game->ramie.get(), wall);
    const CircleCollider* body = player->object().get<CircleCollider>();  // a trigger once dead
    const BoxCollider* face = wall->get<BoxCollider>();
    ASSERT_NE(face, nullptr);
    int shownFrames = 0, firstShown = -1, lastShown = -1;
    float closest = 1e9f;
    for (int frame = 1; frame < 4000 && !e.prefs().hasKey("Level12"); ++frame) {
        e.runFrame();
        ASSERT_FALSE(body->isTrigger()) << "caught (or fallen) at frame " << frame;
        if (wall->activeSelf()) {
            ++shownFrames;
            firstShown = firstShown < 0 ? frame : firstShown;
            lastShown = frame;
            const float faceX = wall->transform().position().x + face->offset().x + 0.5f;
            closest = std::min(closest, player->transform().position().x - 0.45f - faceX);
        }
    }
    EXPECT_EQ(e.prefs().getInt("Level12"), 1);
    EXPECT_GT(shownFrames, 600) << "the chase lasts more than ten seconds";
    EXPECT_FALSE(wall->activeSelf()) << "stopped before the win";
    EXPECT_GT(closest, 1) << "never within a unit";
    std::printf("chase: frames %d to %d, closest %.2f\n", firstShown, lastShown, closest);
}

}  // namespace
}  // namespace wildhop
