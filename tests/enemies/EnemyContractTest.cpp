// One row per kind of monster: whether a stomp, a shot and a touch do what its kind's rules
// say, and that a monster counts one kill however often it is hit while it dies.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/EnemyScene.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/MudMonsterController.h"
#include "enemies/RollEnemyControl.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"

namespace wildhop {
namespace {

using namespace testing;

constexpr float kFeet = 0.5f;  // the ground's top
// Monsters are placed by their feet, so this stands them on the ground at x = 0.
constexpr Vec3 kAt{0, kFeet, 0};

/// What a touch by the unhurt player does.
enum class Touch { None, PushLeft, PushRight };

struct KindRow {
    const char* name;
    /// Builds the monster with its feet at `at`.
    std::function<SceneObject&(Engine&, Vec3 at)> add;
    /// Half the size of its collider.
    float half;
    /// Where the player's feet go, above the monster's, to reach its stomp probes.
    float stompFeet;
    bool stompable;
    // Also decides whether the bullet is used up: it must stay active where it doesn't kill.
    bool shootable;
    // The side is the one seen when the player comes from the left, so PushRight sends it on past
    // the monster.
    Touch touch;
    /// An undying player's touch kills it (else the touch acts as on any player).
    bool undyingKills;
};

// gtest finds this by the argument's type and prints the name in place of the raw bytes, so it has
// to stay in KindRow's namespace.
void PrintTo(const KindRow& r, std::ostream* os) {
    *os << r.name;
}

// Returns the new component, so a builder can still set its bounds and masks before the first
// frame runs.
template <class T>
T& addKind(Engine& e, const char* name, Vec3 at, Shape shape, float half = 0.45f,
           bool trigger = false) {
    return addMonsterObject(e, name, at, shape, half, trigger).add<T>();
}

// The half given in a row must equal the one its builder uses, since the tests work out the
// monster's centre and the touching distance from the row. The bee, for example, has 0.3 in both
// places.
const KindRow kRows[] = {
    {"Mushroom",
     [](Engine& e, Vec3 at) -> SceneObject& { return addMushroom(e, at, -5, 5).object(); },
     kMushroomRadius, 1.02f, true, true, Touch::PushLeft, true},
    {"BlueMushroom",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<BuleMushroomMonster>(e, "BlueMushroom", at, Shape::Circle);
         m.minX = -5;
         m.maxX = 5;
         return m.object();
     },
     0.45f, 1.02f, false, true, Touch::PushLeft, true},
    {"Roller",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<RollEnemyControl>(e, "Roller", at, Shape::Circle);
         m.playerLayer = playerLayers();
         return m.object();
     },
     0.45f, 1.02f, true, true, Touch::PushLeft, true},
    {"MudMonster",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<MudMonsterController>(e, "Mud", at, Shape::Box, 0.45f, true);
         m.minX = -5;
         m.maxX = 5;
         return m.object();
     },
     0.45f, 1.02f, false, true, Touch::PushRight, true},
    {"Ball",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<BallMonsterController>(e, "Ball", at, Shape::Box, 0.45f, true);
         // The lower bound is the height it is built at, so it starts at the bottom of its range.
         m.minY = at.y;
         m.maxY = at.y + 3;
         return m.object();
     },
     0.45f, 1.02f, false, true, Touch::PushRight, false},
    {"Bat",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<BatMonsterController>(e, "Bat", at, Shape::Box);
         m.minX = -5;
         m.maxX = 5;
         m.minY = at.y;
         m.maxY = at.y + 3;
         m.vX = 0.01f;
         m.playerLayer = playerLayers();
         return m.object();
     },
     0.45f, 1.02f, true, true, Touch::PushLeft, true},
    {"Bee",
     [](Engine& e, Vec3 at) -> SceneObject& {
         // Smaller than the others: its top is 0.6 above its feet, so its stompFeet of 0.652
         // leaves a gap of only 0.052.
         auto& m = addKind<BeeMonsterControl>(e, "Bee", at, Shape::Box, 0.3f, true);
         m.playerLayer = playerLayers();
         return m.object();
     },
     0.3f, 0.652f, true, true, Touch::PushRight, false},
    {"Hive",
     [](Engine& e, Vec3 at) -> SceneObject& {
         return addKind<BeeHomeControl>(e, "Hive", at, Shape::Box).object();
     },
     0.45f, 1.02f, false, true, Touch::PushRight, false},
    {"Chicken",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<ChickenMonsterController>(e, "Chicken", at, Shape::Box);
         m.minX = -5;
         m.maxX = 5;
         m.playerLayer = playerLayers();
         return m.object();
     },
     0.45f, 1.02f, true, true, Touch::PushLeft, true},
    {"Monkey",
     [](Engine& e, Vec3 at) -> SceneObject& {
         // The one kind whose touch does nothing; the touch tests expect the player to keep all
         // three lives.
         return addKind<MonkeyMonsterControl>(e, "Monkey", at, Shape::Box).object();
     },
     0.45f, 1.02f, false, true, Touch::None, false},
    {"Flower",
     [](Engine& e, Vec3 at) -> SceneObject& {
         return addKind<FlowerEnemy>(e, "Flower", at, Shape::Box).object();
     },
     0.45f, 1.02f, false, true, Touch::PushLeft, true},
    {"Tree",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<TreeMonsterController>(e, "Tree", at, Shape::Box, 0.45f, true);
         m.minY = at.y;
         m.maxY = at.y + 3;
         return m.object();
     },
     0.45f, 1.02f, false, true, Touch::PushRight, true},
    {"Frog",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<FrogMonsterController>(e, "Frog", at, Shape::Box);
         m.minX = -5;
         m.maxX = 5;
         m.playerLayer = playerLayers();
         return m.object();
     },
     0.45f, 1.02f, true, true, Touch::PushRight, true},
    {"Spider",
     [](Engine& e, Vec3 at) -> SceneObject& {
         auto& m = addKind<SpiderMonsterController>(e, "Spider", at, Shape::Box);
         m.minY = at.y;  // held in place
         m.maxY = at.y;
         m.playerLayer = playerLayers();
         return m.object();
     },
     0.45f, 1.02f, true, true, Touch::PushRight, true},
    {"AmbushMonster",
     [](Engine& e, Vec3 at) -> SceneObject& {
         // Neither a stomp nor a shot kills this kind, only the touch of an undying player.
         return addKind<AmazingMonster>(e, "Ambush", at, Shape::Box, 0.45f, true).object();
     },
     0.45f, 1.02f, false, false, Touch::PushRight, true},
};

// gtest makes a new fixture, and so a new engine, for each test and row. The scene is built by a
// call to build() and not in SetUp, so that a test can change the physics settings first.
class EnemyContract : public ::testing::TestWithParam<KindRow> {
protected:
    /// A level with the player far to the left and the monster at the origin, settled.
    void build() {
        // The ground reaches from x = -30 to 30, so the player stands on it ten units from the
        // monster and can't touch it while things settle.
        level = std::make_unique<Level>(e, Vec3{-10, 1.01f, 0});
        monster = Ref<SceneObject>(GetParam().add(e, kAt));
        e.runFrames(3);
    }
    // Valid only while the monster exists: the reference turns empty when the object is removed.
    SceneObject& m() { return *monster.get(); }
    Vec3 monsterFeet() { return m().transform().position(); }
    Vec3 centre() { return monsterFeet() + Vec3(0, GetParam().half, 0); }
    /// Puts the player at rest with its lowest point `feet` above the monster's feet and
    /// `dx` to the side.
    void placePlayer(float dx, float feet) {
        // Read afresh on each call, because some kinds move while the scene settles.
        const Vec3 at = monsterFeet();
        // The 0.5 is the player's radius, as its position is the centre of the ball. With the
        // monster's feet at 0.5 and `feet` at 1.02, the centre goes to 2.02 and the lowest point
        // to 1.52.
        level->playerObject().transform().setPosition({at.x + dx, at.y + feet + 0.5f, 0});
        level->body().setVelocity({0, 0});
    }
    /// The player walks into the monster from the left; true once something happened.
    bool touchFromTheLeft() {
        // The shapes meet at a distance of 0.5 plus the half size. Starting 0.03 closer makes them
        // overlap at once: for a half of 0.45 the player goes to -0.92 instead of -0.95. The 0.01
        // keeps its feet just off the ground.
        placePlayer(-(0.5f + GetParam().half) + 0.03f, 0.01f);
        return runUntil(
            e, [&] { return level->game.Blood() < 3 || kills(e) > 0; }, 20);
    }

    // Declared before the level, which holds references into it and so must be destroyed first.
    Engine e;
    std::unique_ptr<Level> level;
    Ref<SceneObject> monster;
};

TEST_P(EnemyContract, AStompKillsOnlyTheStompableKinds) {
    const KindRow& row = GetParam();
    e.physics().setLayersCollide(kPlayerLayer, kEnemyLayer, false);  // the probes alone
    build();
    // Without gravity the player stays at the probe height instead of sinking towards the monster.
    level->body().setGravityScale(0);
    placePlayer(0, row.stompFeet);
    // A single frame has to be enough for the probes to find the monster.
    e.runFrame();
    EXPECT_EQ(kills(e), row.stompable ? 1 : 0);
    e.runFrames(2);
    if (row.stompable) {
        EXPECT_GT(level->body().velocity().y, 5) << "the stomp's bounce";
    }
    EXPECT_EQ(level->game.Blood(), 3);
}

// The second shot finds the monster dying: it is consumed and sounds the kill again, but the
// saved kill count stays at one. So does its removal 1.5 s after the first.
TEST_P(EnemyContract, AShotKillsTheShootableKindsAndASecondShotCountsNoSecondKill) {
    const KindRow& row = GetParam();
    build();
    SceneObject& first = shootAt(level->pool, centre());
    e.runFrames(3);
    EXPECT_EQ(kills(e), row.shootable ? 1 : 0);
    EXPECT_EQ(!first.activeSelf(), row.shootable) << "a shot is consumed where it kills";
    if (!row.shootable) {
        return;
    }
    EXPECT_EQ(level->game.bulletGun->playCount(), 1u) << "the impact";
    // Three frames have run since the shot, and the hit is dated to the first of them, two frames
    // ago.
    const float t0 = e.time().time() - 2 * kFrame;
    e.runFrames(6);
    // centre() reads the monster, so it must still be there. Nine frames after the shot, it is
    // well within its 1.5 s of dying.
    ASSERT_TRUE(monster);
    SceneObject& second = shootAt(level->pool, centre());
    e.runFrames(3);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(timesPlayed(e, kKillClip), 2);
    EXPECT_EQ(kills(e), 1);
    // 1.5 s is 90 frames, so 200 leave ample room before the wait counts as failed.
    ASSERT_TRUE(runUntil(
        e, [&] { return !monster; }, 200));
    // Shows as well that the second hit doesn't restart the delay: it comes nine frames after the
    // first, 0.15 s, while the tolerance is 2.5 frames, about 0.04 s.
    EXPECT_NEAR(e.time().time() - t0, 1.5f, 2.5f * kFrame);
    EXPECT_EQ(kills(e), 1);
}

TEST_P(EnemyContract, ATouchHurtsThePlayerAndPushesItToTheKindsSide) {
    const KindRow& row = GetParam();
    build();
    const bool happened = touchFromTheLeft();
    EXPECT_EQ(kills(e), 0);
    // For this kind all 20 frames must pass with neither a life lost nor a kill.
    if (row.touch == Touch::None) {
        EXPECT_FALSE(happened);
        EXPECT_EQ(level->game.Blood(), 3);
        return;
    }
    ASSERT_TRUE(happened);
    EXPECT_EQ(level->game.Blood(), 2);
    // The push is read from the velocity two frames later, and the bound of 1 tests its direction,
    // not its exact speed.
    e.runFrames(2);
    const float vx = level->body().velocity().x;
    if (row.touch == Touch::PushRight) {
        EXPECT_GT(vx, 1);
    } else {
        EXPECT_LT(vx, -1);
    }
}

TEST_P(EnemyContract, AnUndyingPlayersTouchKillsOnlyTheKindsThatAllowIt) {
    const KindRow& row = GetParam();
    build();
    level->player.HasItem("ItemUnDying");
    // The result is ignored because a kind that neither hurts nor dies makes nothing happen here.
    touchFromTheLeft();
    if (row.undyingKills) {
        EXPECT_EQ(kills(e), 1);
        EXPECT_EQ(level->game.Blood(), 3);
    } else {
        // The item makes no difference to these kinds: the outcome equals that of a plain touch,
        // one life lost, or none for a kind without a touch effect.
        EXPECT_EQ(kills(e), 0);
        EXPECT_EQ(level->game.Blood(), row.touch == Touch::None ? 3 : 2);
    }
}

// Row names become test names, so a new row needs a unique one of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, EnemyContract, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace wildhop
