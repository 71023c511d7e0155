/*
 * Checks that GameDataController keeps its counts, their labels and the saved preferences in step.
 * Coins and bullets are saved with each change, while stars are gathered in memory until SaveStar
 * compares them with the level's stored best. The tests store values before the first frame, since
 * start loads them, and then read the preferences back. The last two follow Instance as it
 * creates, hands over and replaces the controller.
 */
#include <gtest/gtest.h>

#include <optional>

#include "control/LevelScene.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(GameDataController, StartShowsTheSavedCountsAndWritesNothing) {
    Engine e;
    e.prefs().setInt("Coin", 120);
    e.prefs().setInt("Bullet", 4);
    e.prefs().setInt("EnemyKilled", 9);
    // A copy, not a reference, so the later comparison catches any key that start adds or changes.
    auto before = e.prefs().entries();
    GameDataController& data = addGameData(e);
    e.runFrame();
    EXPECT_EQ(data.txtCoin->text, "120");
    EXPECT_EQ(data.txtBullet->text, "4");
    EXPECT_EQ(data._Coin(), 120);
    EXPECT_EQ(data._Bullet(), 4);
    EXPECT_EQ(data._StarInLevel(), 0);
    EXPECT_EQ(e.prefs().entries(), before);
    EXPECT_EQ(GameDataController::Instance(e), &data);
}

TEST(GameDataController, EveryChangeOfCoinsOrBulletsIsShownAndSavedAtOnce) {
    Engine e;
    e.prefs().setInt("Coin", 10);
    // The lifetime count starts far from the coin count, so mixing up the two keys would show:
    // adding 3 gives 13 and 503.
    e.prefs().setInt("CoinAchievement", 500);
    GameDataController& data = addGameData(e);
    e.runFrame();

    data.AddCoin(3);
    EXPECT_EQ(data.txtCoin->text, "13");
    EXPECT_EQ(e.prefs().getInt("Coin"), 13);
    EXPECT_EQ(e.prefs().getInt("CoinAchievement"), 503);
    // Spends exactly what is held, the edge where the count reaches 0.
    data.SubCoin(13);
    EXPECT_EQ(data.txtCoin->text, "0");
    EXPECT_EQ(e.prefs().getInt("Coin"), 0);
    EXPECT_EQ(e.prefs().getInt("CoinAchievement"), 503)
        << "spending never lowers the lifetime count";

    data.AddBullet(2);
    EXPECT_EQ(data.txtBullet->text, "2");
    EXPECT_EQ(e.prefs().getInt("Bullet"), 2);
    data.SubBullet(1);
    EXPECT_EQ(data.txtBullet->text, "1");
    EXPECT_EQ(e.prefs().getInt("Bullet"), 1);

    data.AddStarInLevel(1);
    data.AddStarInLevel(1);
    EXPECT_EQ(data._StarInLevel(), 2);
    EXPECT_FALSE(e.prefs().hasKey("StarLevel1")) << "stars wait for the win";
}

TEST(GameDataController, AKillCountsOnTheSavedValue) {
    Engine e;
    GameDataController& data = addGameData(e);
    e.runFrame();  // loaded 0
    // Moves the saved value away from the 0 loaded at start. The next kill must give 41 + 1 = 42;
    // counting on the loaded value would give 1.
    e.prefs().setInt("EnemyKilled", 41);
    data.AddEnemyKill();
    EXPECT_EQ(e.prefs().getInt("EnemyKilled"), 42);
    data.AddEnemyKill();
    EXPECT_EQ(e.prefs().getInt("EnemyKilled"), 43);
}

struct StarCase {
    const char* name;
    int level;
    std::optional<int> world;     // stored "World"; absent reads 1
    std::optional<int> previous;  // stored best of the level
    std::optional<int> total;     // stored total of the world
    std::optional<int> lifetime;  // stored "StarsAchievement"
    int stars;                    // picked up in this attempt
    // An empty expectation means that the key must not exist at all, which is stricter than
    // expecting 0.
    std::optional<int> expectBest, expectTotal, expectLifetime;
    // Picks the TotalStars key that is preset and checked; it has to agree with world, or be 1
    // when world is empty.
    int creditedWorld;
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStar : public ::testing::TestWithParam<StarCase> {};

// Keeps a missing key apart from a stored 0, which getInt alone would not show.
std::optional<int> read(Engine& e, const std::string& key) {
    return e.prefs().hasKey(key) ? std::optional<int>(e.prefs().getInt(key)) : std::nullopt;
}

TEST_P(SaveStar, KeepsTheBestAndCreditsOnlyTheImprovement) {
    const StarCase& c = GetParam();
    Engine e;
    // The level goes into the key with its sign, so boss level -1 uses "StarLevel-1".
    const std::string best = "StarLevel" + std::to_string(c.level);
    const std::string total = "TotalStars" + std::to_string(c.creditedWorld);
    if (c.world) {
        e.prefs().setInt("World", *c.world);
    }
    if (c.previous) {
        e.prefs().setInt(best, *c.previous);
    }
    if (c.total) {
        e.prefs().setInt(total, *c.total);
    }
    if (c.lifetime) {
        e.prefs().setInt("StarsAchievement", *c.lifetime);
    }
    GameDataController& data = addGameData(e);
    e.runFrame();
    data.AddStarInLevel(c.stars);
    data.SaveStar(c.level);
    EXPECT_EQ(read(e, best), c.expectBest);
    EXPECT_EQ(read(e, total), c.expectTotal);
    EXPECT_EQ(read(e, "StarsAchievement"), c.expectLifetime);
}

// Only the gain over the old best is credited. In ImprovementOneToThree the gain is 3 - 1 = 2, so
// the world total goes from 4 to 6 and the lifetime count from 10 to 12. Equal or fewer stars
// leave the totals alone and do not create missing ones, and a first win with 0 stars writes no
// key.
INSTANTIATE_TEST_SUITE_P(
    Results, SaveStar,
    ::testing::Values(
        StarCase{"FirstWin", 7, 1, {}, {}, {}, 2, 2, 2, 2, 1},
        StarCase{"SameStars", 7, 1, 2, 5, 9, 2, 2, 5, 9, 1},
        StarCase{"SameStarsWritesNoTotals", 7, 1, 2, {}, {}, 2, 2, {}, {}, 1},
        StarCase{"FewerStars", 7, 1, 3, 5, 9, 1, 3, 5, 9, 1},
        StarCase{"ImprovementOneToThree", 7, 1, 1, 4, 10, 3, 3, 6, 12, 1},
        StarCase{"FirstWinWithoutStars", 7, 1, {}, {}, {}, 0, {}, {}, {}, 1},
        StarCase{"WorldAbsentCountsAsOne", 3, {}, {}, {}, {}, 1, 1, 1, 1, 1},
        // The world shown on the map gets the stars, even for a level of another world.
        StarCase{"CreditsTheStoredWorld", 16, 1, {}, 7, 7, 3, 3, 10, 10, 1},
        StarCase{"SecondWorld", 20, 2, {}, 1, 1, 2, 2, 3, 3, 2},
        StarCase{"BossLevelKey", -1, 1, {}, {}, {}, 3, 3, 3, 3, 1}),
    [](const ::testing::TestParamInfo<StarCase>& info) { return info.param.name; });

TEST(GameDataController, InstanceMakesAUsableStandInThatKeepsTheSavedCounts) {
    Engine e;
    e.prefs().setInt("Coin", 40);
    e.prefs().setInt("Bullet", 3);
    // Called before any frame, so the saved counts must be loaded by the time Instance returns.
    // Otherwise AddCoin(1) would save 1 over the stored 40 instead of 41.
    GameDataController* standIn = GameDataController::Instance(e);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->object().name(), "Game Data");
    EXPECT_EQ(standIn->_Coin(), 40);
    standIn->AddCoin(1);  // no labels: tolerated
    EXPECT_EQ(e.prefs().getInt("Coin"), 41) << "a stand-in must not overwrite saved coins";
    EXPECT_EQ(e.prefs().getInt("Bullet"), 3);
    EXPECT_EQ(GameDataController::Instance(e), standIn) << "registered at once";
    e.runFrame();
    EXPECT_EQ(standIn->_Coin(), 41);

    // The scene's own controller takes over once it starts.
    GameDataController& own = addGameData(e);
    e.runFrame();
    EXPECT_EQ(GameDataController::Instance(e), &own);
    EXPECT_EQ(own.txtCoin->text, "41");
}

TEST(GameDataController, InstanceReplacesAControllerDestroyedWithItsScene) {
    Engine e;
    addScenes(e, {"Next"});
    GameDataController& first = addGameData(e);
    e.runFrame();
    // Follows the controller without keeping it alive, so it turns false once the scene change has
    // destroyed it.
    Ref<GameDataController> old(first);
    e.loadScene("Next");
    e.runFrame();
    ASSERT_FALSE(old);
    GameDataController* fresh = GameDataController::Instance(e);
    ASSERT_NE(fresh, nullptr);
    // Compared as Refs, because a new object may be given the address of the destroyed one and raw
    // pointers could then look equal.
    EXPECT_NE(Ref<GameDataController>(fresh), old);
}

}  // namespace
}  // namespace wildhop
