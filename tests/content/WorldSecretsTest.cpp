#include <gtest/gtest.h>

#include "content/LevelWalk.h"
#include "control/GameController.h"
#include "items/QuestionController.h"

namespace wildhop {
namespace {

using testing::LevelWalk;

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
        // Bullets behind a brick in the face of level 4's staircase's first step.
        {"Level4", 4, {137.5f, 4.5f, 0}, Key::Right, 120, 1, 3, 0, 0, 143, 5.5f},
        // Bullets behind a brick door in the back of the ledge before the last mud.
        {"Level7", 7, {162, 4.5f, 0}, Key::Left, 120, 1, 3, 0, 0, 156, 6},
        // A coin-lined tunnel through the hill on the raised run, a brick at each end: its
        // twelve coins and the three just past its far door.
        {"Level12", 12, {147.5f, 6.5f, 0}, Key::Right, 330, 2, 0, 15, 0, 164.5f, 8},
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
        LevelWalk at(s.scene, s.level);
        ASSERT_TRUE(at.opened);
        ASSERT_NE(at.player, nullptr);
        ASSERT_NE(at.data, nullptr);
        const size_t bricks = at.bricks();
        at.putPlayer(s.from);
        const GameDataController& data = *at.data;
        const int bullets = data._Bullet(), coins = data._Coin(), stars = data._StarInLevel();
        for (int press = 0; press < s.presses; ++press) {
            at.hold(s.walk, s.frames);
            at.run(1);
        }
        at.run(60);  // the broken bricks are gone, the pickups have flown to the counter
        const Vec3 p = at.player->transform().position();
        EXPECT_GE(bricks - at.bricks(), static_cast<size_t>(s.bricksBroken));
        EXPECT_EQ(data._Bullet() - bullets, s.bulletsGained);
        EXPECT_EQ(data._Coin() - coins, s.coinsGained);
        EXPECT_EQ(data._StarInLevel() - stars, s.starsGained);
        if (s.walk == Key::Left) {
            EXPECT_LT(p.x, s.passedX) << "got inside";
        } else {
            EXPECT_GT(p.x, s.passedX) << "got inside or came out on the far side";
        }
        EXPECT_LT(p.y, s.belowY) << "through or in, not over";
    }
}

// The block over level 4's start opens to a plain jump from the ground under it.
TEST(WorldSecrets, Level4sFirstBlockOpensToAJumpFromBelow) {
    LevelWalk at("Level4", 4);
    ASSERT_TRUE(at.opened);
    ASSERT_NE(at.player, nullptr);
    at.putPlayer({17.5f, 4.5f, 0});
    const size_t blocks = at.e.findAll<QuestionController>().size();
    ASSERT_GE(blocks, 1u);
    at.hold(Key::Up, 2);
    at.run(90);
    EXPECT_EQ(at.e.findAll<QuestionController>().size(), blocks - 1);
}

// Level 8 hides four coins in a nook in the foot of its middle step, behind a brick that
// faces the gap between the first two steps. The player walks in from the gap, takes the
// coins, and must be able to walk back out: the nook is a dead end one tile high.
TEST(WorldSecrets, Level8sNookInTheMiddleStepOpensGivesItsCoinsAndLetsThePlayerOut) {
    LevelWalk at("Level8", 8);
    ASSERT_TRUE(at.opened);
    GameController* game = at.e.findFirst<GameController>();
    ASSERT_NE(at.player, nullptr);
    ASSERT_NE(at.data, nullptr);
    ASSERT_NE(game, nullptr);
    const size_t bricks = at.bricks();
    at.putPlayer({163.5f, 4.5f, 0});  // in the gap
    const int coins = at.data->_Coin(), lives = game->Blood();
    at.hold(Key::Right, 120);
    at.run(30);
    const Transform& player = at.player->transform();
    EXPECT_EQ(bricks - at.bricks(), 1u) << "the brick gave way";
    EXPECT_EQ(at.data->_Coin() - coins, 4);
    EXPECT_GT(player.position().x, 169.5f) << "walked to the nook's end";
    EXPECT_LT(player.position().y, 5.5f) << "inside the step, not on it";

    at.hold(Key::Left, 90);
    at.run(30);
    EXPECT_LT(player.position().x, 165.5f) << "walked back out into the gap";
    EXPECT_EQ(game->Blood(), lives) << "nothing in there hurts";
}

}  // namespace
}  // namespace wildhop
