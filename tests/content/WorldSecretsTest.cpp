#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

/// The hiding places of world-1 levels: the player is put on the ground beside one and walks
/// in, so a change to the map or to bricks that closes one off fails here (most recorded
/// runs pass them by, or open them another way).
struct Secret {
    const char* scene;
    int level;
    Vec3 from;          // where the player is put, feet on the ground
    Key walk;           // the key held
    int frames;         // how long it is held
    int bricksBroken;   // at least: the bricks it takes (a door two high opens at its foot)
    int bulletsGained;  // taken inside
    int coinsGained;    // taken inside
    int starsGained;    // taken inside
    float passedX;      // the player gets this far (beyond, in the walking direction)
    float belowY;       // and stays this low: through or into it, not over it
    int presses = 1;    // the key is pressed this often, held for `frames` each time
};

TEST(WorldSecrets, EachHidingPlaceOpensAndGivesWhatItHolds) {
    const Secret secrets[] = {
        // Bullets behind a brick door in the back of the ledge before the last mud.
        {"Level7", 7, {162, 4.5f, 0}, Key::Left, 120, 1, 3, 0, 0, 156, 6},
        // A coin-lined tunnel behind bricks through the foot of the last hill.
        {"Level13", 13, {145, 4.5f, 0}, Key::Right, 330, 2, 0, 12, 0, 171, 6},
        // Bullets behind a brick at the far foot of the last hill.
        {"Level15", 15, {187.5f, 4.5f, 0}, Key::Left, 120, 1, 2, 0, 0, 183, 6},
        // The star in a passage through the tall wall, between brick doors (the recorded run
        // shoots the first door open; walking opens it too).
        {"Level3", 3, {60.5f, 4.5f, 0}, Key::Right, 90, 2, 0, 0, 1, 68, 6},
        // The star in a hollow under a brick floor that gives way.
        {"Level14", 14, {136.5f, 4.5f, 0}, Key::Right, 120, 1, 0, 2, 1, 140, 4},
        // Coins behind a brick door in the right foot of the lifts' cliff, met on the way down.
        {"Level9", 9, {175.5f, 4.5f, 0}, Key::Left, 150, 1, 0, 4, 0, 169, 6},
        // Coins in a lump hanging from the low cave's ceiling over its star, behind a brick
        // floor: a jump from the cave floor breaks it and a second one takes them.
        {"Level10", 10, {156, 4.5f, 0}, Key::Up, 60, 1, 0, 2, 0, 155, 8, 2},
        // Coins behind a brick door in the well between the terraces and the tall wall.
        {"Level11", 11, {64.5f, 4.5f, 0}, Key::Left, 150, 1, 0, 5, 0, 59, 6},
    };
    for (const Secret& s : secrets) {
        SCOPED_TRACE(s.scene);
        KeyScript keys;
        ContentLibrary lib(fs::path(WILDHOP_SOURCE_DIR) / "content", gameComponents());
        Engine e;
        keys.attach(e);
        e.random().reseed(1);
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        e.prefs().setInt("CurrentLevel", s.level);
        e.prefs().setInt("Bullet", 5);
        ASSERT_TRUE(e.openScene(s.scene));
        e.runFrame();
        PlayerController* player = e.findFirst<PlayerController>();
        GameDataController* data = e.findFirst<GameDataController>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(data, nullptr);
        const size_t bricks = e.findAll<BrickController>().size();
        player->transform().setPosition(s.from);
        for (int i = 0; i < 30; ++i) {
            e.runFrame();  // lands
        }
        const int bullets = data->_Bullet(), coins = data->_Coin(), stars = data->_StarInLevel();
        for (int press = 0; press < s.presses; ++press) {
            keys.down(s.walk);
            for (int i = 0; i < s.frames; ++i) {
                e.runFrame();
            }
            keys.up(s.walk);
            e.runFrame();
        }
        for (int i = 0; i < 60; ++i) {
            e.runFrame();  // the broken bricks are gone, the pickups have flown to the counter
        }
        const float x = player->transform().position().x;
        EXPECT_GE(bricks - e.findAll<BrickController>().size(),
                  static_cast<size_t>(s.bricksBroken));
        EXPECT_EQ(data->_Bullet() - bullets, s.bulletsGained);
        EXPECT_EQ(data->_Coin() - coins, s.coinsGained);
        EXPECT_EQ(data->_StarInLevel() - stars, s.starsGained);
        if (s.walk == Key::Left) {
            EXPECT_LT(x, s.passedX) << "got inside";
        } else {
            EXPECT_GT(x, s.passedX) << "came out on the far side";
        }
        EXPECT_LT(player->transform().position().y, s.belowY) << "through or in, not over";
    }
}

}  // namespace
}  // namespace wildhop
