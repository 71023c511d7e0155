// The monster proving ground: every kind is placed, and the recorded playthrough kills every
// one that a shot can kill, keeps all three lives and wins.

#include <gtest/gtest.h>

#include <filesystem>

#include "control/GameController.h"
#include "enemies/ActiveAmazingMonster.h"
#include "enemies/AmazingMonster.h"
#include "enemies/BallMonsterController.h"
#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BuleMushroomMonster.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/FlowerEnemy.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/MonkeyMonsterControl.h"
#include "enemies/MudMonsterController.h"
#include "enemies/MushroomController.h"
#include "enemies/RollEnemyControl.h"
#include "enemies/SpiderMonsterController.h"
#include "enemies/TreeMonsterController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// The proving ground's content and engine, ready for openScene. The random seed and the stored
// values are set here because they must be in place before the scene opens; a recorded run repeats
// only from the same start.
struct Bestiary {
    Bestiary() : lib(fs::path(WILDHOP_SOURCE_DIR) / "content", gameComponents()) {
        e.random().reseed(1);
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        e.prefs().setInt("CurrentLevel", 40);
        e.prefs().setInt("Bullet", 30);
    }
    // Declared before the engine, so it is destroyed after it: the scenes registered from the
    // library stay valid for the engine's whole life.
    ContentLibrary lib;
    Engine e;
};

// Counts the components that findAll reports, which leaves out those on inactive objects; the
// AmazingMonster check below relies on this.
template <class T>
size_t placed(Engine& e) {
    return e.findAll<T>().size();
}

TEST(BestiaryPlaythrough, EveryKindOfMonsterIsPlaced) {
    Bestiary b;
    ASSERT_TRUE(b.e.openScene("Bestiary"));
    Engine& e = b.e;
    EXPECT_EQ(placed<MushroomController>(e), 1u);
    EXPECT_EQ(placed<BuleMushroomMonster>(e), 1u);
    EXPECT_EQ(placed<RollEnemyControl>(e), 1u);
    EXPECT_EQ(placed<MudMonsterController>(e), 1u);
    EXPECT_EQ(placed<BallMonsterController>(e), 1u);
    EXPECT_EQ(placed<BatMonsterController>(e), 1u);
    EXPECT_EQ(placed<BeeHomeControl>(e), 1u);  // and its bees
    EXPECT_EQ(placed<ChickenMonsterController>(e), 1u);
    EXPECT_EQ(placed<MonkeyMonsterControl>(e), 1u);
    EXPECT_EQ(placed<FlowerEnemy>(e), 1u);
    EXPECT_EQ(placed<TreeMonsterController>(e), 1u);
    EXPECT_EQ(placed<FrogMonsterController>(e), 1u);
    EXPECT_EQ(placed<SpiderMonsterController>(e), 1u);
    EXPECT_EQ(placed<AmazingMonster>(e), 0u) << "waits inactive for its zone";
    // A count of 0 would also fit a monster that was forgotten, so the zone's own reference must
    // show that it exists and is switched off.
    const auto zones = e.findAll<ActiveAmazingMonster>();
    ASSERT_EQ(zones.size(), 1u);
    ASSERT_NE(zones[0]->amazingMonster.get(), nullptr);
    EXPECT_FALSE(zones[0]->amazingMonster->activeSelf());
}

TEST(BestiaryPlaythrough, TheRecordedRunKillsEveryMonsterItCanSurvivesAndWins) {
    Bestiary b;
    std::string error;
    auto script = ScriptedInput::load(
        (fs::path(WILDHOP_SOURCE_DIR) / "content/playtests/Bestiary.input").string(), error);
    ASSERT_TRUE(script) << error;
    // Attached before the scene opens, so the recording drives the run from its first frame.
    script->attach(b.e);
    ASSERT_TRUE(b.e.openScene("Bestiary"));
    int fewestLives = 3;
    for (int i = 0; i < 4300; ++i) {
        b.e.runFrame();
        // Looked up anew in each frame, since a scene change can replace the controller or leave
        // none. The minimum is kept because a life lost and won back would not show in a check at
        // the end.
        if (const GameController* gc = b.e.findFirst<GameController>()) {
            fewestLives = std::min(fewestLives, gc->Blood());
        }
    }
    // The fixture starts at level 40, and winning it is read from the key of the next level, 41.
    EXPECT_EQ(b.e.prefs().getInt("Level41"), 1) << "won";
    // The mushroom, the bee and the twelve other kinds a shot can kill: one kill each.
    EXPECT_EQ(b.e.prefs().getInt("EnemyKilled"), 14);
    EXPECT_EQ(fewestLives, 3) << "never hurt";
}

}  // namespace
}  // namespace wildhop
