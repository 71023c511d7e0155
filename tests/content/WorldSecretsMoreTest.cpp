#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "control/GameDataController.h"
#include "game/GameComponents.h"
#include "items/BrickController.h"
#include "items/QuestionController.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using testing::KeyScript;

/// A world-1 level opened as the game opens it, with the player put down at a spot.
struct LevelAt {
    KeyScript keys;  // declared before the engine, so it outlives it
    std::unique_ptr<ContentLibrary> lib;
    Engine e;
    PlayerController* player = nullptr;
    GameDataController* data = nullptr;

    LevelAt(const char* scene, int level, Vec3 from) {
        lib = std::make_unique<ContentLibrary>(fs::path(WILDHOP_SOURCE_DIR) / "content",
                                               gameComponents());
        keys.attach(e);
        e.random().reseed(1);
        lib->registerScenes(e.scenes());
        lib->settings().apply(e);
        e.prefs().setInt("CurrentLevel", level);
        e.prefs().setInt("Bullet", 5);
        if (!e.openScene(scene)) {
            return;
        }
        e.runFrame();
        player = e.findFirst<PlayerController>();
        data = e.findFirst<GameDataController>();
        if (player != nullptr) {
            player->transform().setPosition(from);
        }
        run(30);  // lands
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            e.runFrame();
        }
    }
    void hold(Key k, int frames) {
        keys.down(k);
        run(frames);
        keys.up(k);
    }
};

/// The hiding places of levels 4 and 12: the player walks in from beside one, so a change to
/// the map or to the bricks that closes one off fails here (the recorded runs may pass them
/// by).
struct Secret {
    const char* scene;
    int level;
    Vec3 from;          // where the player is put, feet on the ground
    Key walk;           // the key held
    int frames;         // how long it is held
    int bricksBroken;   // at least
    int bulletsGained;  // taken inside
    int coinsGained;    // taken inside
    float passedX;      // the player gets this far (beyond, in the walking direction)
    float belowY;       // and stays this low: through or into it, not over it
};

TEST(WorldSecretsMore, HidingPlacesOfLevels4And12OpenAndGiveWhatTheyHold) {
    const Secret secrets[] = {
        // Bullets behind a brick in the face of the staircase's first step.
        {"Level4", 4, {137.5f, 4.5f, 0}, Key::Right, 120, 1, 3, 0, 143, 5.5f},
        // A coin-lined tunnel through the hill on the raised run, a brick at each end: its
        // twelve coins and the three just past its far door.
        {"Level12", 12, {147.5f, 6.5f, 0}, Key::Right, 330, 2, 0, 15, 164.5f, 8},
    };
    for (const Secret& s : secrets) {
        SCOPED_TRACE(s.scene);
        LevelAt at(s.scene, s.level, s.from);
        ASSERT_NE(at.player, nullptr);
        ASSERT_NE(at.data, nullptr);
        const size_t bricks = at.e.findAll<BrickController>().size();
        const int bullets = at.data->_Bullet(), coins = at.data->_Coin();
        at.hold(s.walk, s.frames);
        at.run(60);  // the broken bricks are gone, the pickups have flown to the counter
        const Vec3 p = at.player->transform().position();
        EXPECT_GE(bricks - at.e.findAll<BrickController>().size(),
                  static_cast<size_t>(s.bricksBroken));
        EXPECT_EQ(at.data->_Bullet() - bullets, s.bulletsGained);
        EXPECT_EQ(at.data->_Coin() - coins, s.coinsGained);
        if (s.walk == Key::Left) {
            EXPECT_LT(p.x, s.passedX) << "got inside";
        } else {
            EXPECT_GT(p.x, s.passedX) << "got inside or through";
        }
        EXPECT_LT(p.y, s.belowY) << "through or in, not over";
    }
}

// The block over level 4's start opens to a plain jump from the ground under it.
TEST(WorldSecretsMore, Level4sFirstBlockOpensToAJumpFromBelow) {
    LevelAt at("Level4", 4, {17.5f, 4.5f, 0});
    ASSERT_NE(at.player, nullptr);
    const size_t blocks = at.e.findAll<QuestionController>().size();
    ASSERT_GE(blocks, 1u);
    at.hold(Key::Up, 2);
    at.run(90);
    EXPECT_EQ(at.e.findAll<QuestionController>().size(), blocks - 1);
}

}  // namespace
}  // namespace wildhop
