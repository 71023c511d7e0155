#include <gtest/gtest.h>

#include "items/ItemScene.h"

namespace wildhop {
namespace {

using namespace testing;

int coins(Engine& e) {
    return e.prefs().getInt(kCoinKey, 0);
}

// ---- magnet -------------------------------------------------------------------------------

struct MagnetCase {
    const char* name;
    float dx, dy;  // coin relative to the player
    bool magnet;
    bool pulled;
};

// The reach is 5 on each axis, inclusive; a pulled coin moves by its offset to the player
// × frame time × 1.5 × 6 in one frame.
TEST(CoinMagnet, DrawsCoinsWithinFiveOnEachAxis) {
    const MagnetCase cases[] = {
        {"FiveToTheRight", 5, 0, true, true},
        {"FiveToTheLeft", -5, 0, true, true},
        {"FiveAbove", 0, 5, true, true},
        {"FiveOnBothAxes", 5, -5, true, true},
        {"JustBeyondToTheRight", 5.01f, 0, true, false},
        {"JustBeyondAbove", 1, 5.01f, true, false},
        {"CloseWithoutTheMagnet", 2, 0, false, false},
    };
    for (const MagnetCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Level level(e, {0, 1, 0});
        level.body().setKinematic(true);  // stands exactly where it was put
        addCoinIcon(e, {100, 100, 0});
        CoinItemController& coin = addCoin(e, {c.dx, 1 + c.dy, 0});
        e.runFrame();
        if (c.magnet) {
            level.player.HasItem("ItemMagnet");
        }
        const Vec3 before = coin.transform().position();
        e.runFrame();
        const Vec3 moved = coin.transform().position() - before;
        const float pull = c.pulled ? -kFrame * 1.5f * 6 : 0;
        EXPECT_NEAR(moved.x, c.dx * pull, 1e-4f);
        EXPECT_NEAR(moved.y, c.dy * pull, 1e-4f);
    }
}

// A coin the player took no longer answers the magnet; one spawned flying still does until it
// arrives. The icon is straight above, so the flight alone would not move it sideways.
TEST(CoinMagnet, DrawsOnlyCoinsThePlayerHasNotTaken) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken by the player" : "spawned flying");
        Engine e;
        Level level(e, {0, 1, 0});
        level.body().setKinematic(true);
        addCoinIcon(e, {3, 40, 0});
        CoinItemController& coin = addCoin(e, {3, 1, 0});
        e.runFrame();
        level.player.HasItem("ItemMagnet");
        if (taken) {
            addToucher(e, "Player", 9, {3, 1, 0});
        } else {
            coin.IsCollected(true);
        }
        ASSERT_TRUE(runUntil(
            e, [&] { return coin.transform().position().y > 1; }, 5));
        if (taken) {
            EXPECT_FLOAT_EQ(coin.transform().position().x, 3);
        } else {
            EXPECT_LT(coin.transform().position().x, 3 - 0.1f);
        }
    }
}

// ---- flight -------------------------------------------------------------------------------

struct ArrivalCase {
    const char* name;
    float dx, dy;  // coin relative to the icon before its first frame of flight
    bool arrivesAtOnce;
};

// In its first frame a coin closes in by about 2.8 % of its offset, then it counts as arrived
// when it is at most 0.4 left of and at most 0.4 below the icon.
TEST(CoinFlight, ArrivesWithinPointFourBelowAndLeftOfTheIcon) {
    const ArrivalCase cases[] = {
        {"JustInsideBelowLeft", -0.41f, -0.41f, true},
        {"JustTooFarLeft", -0.42f, 1, false},
        {"JustTooFarBelow", 1, -0.42f, false},
        {"AboveAndToTheRight", 2, 2, true},
        {"FarBelowLeft", -10, -5, false},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Level level(e);
        const Vec3 icon{20, 10, 0};
        addCoinIcon(e, icon);
        CoinItemController& coin = addCoin(e, icon + Vec3(c.dx, c.dy, 0));
        coin.IsCollected(true);
        Ref<SceneObject> ref(coin.object());
        e.runFrame();
        EXPECT_EQ(!ref, c.arrivesAtOnce);
        EXPECT_TRUE(runUntil(
            e, [&] { return !ref; }, 60))
            << "every flight ends within 1 s";
        EXPECT_EQ(coins(e), 0) << "a coin spawned flying was counted by its spawner";
    }
}

// ---- taking -------------------------------------------------------------------------------

struct TakeCase {
    const char* name;
    const char* tag;
    int layer;
    bool solidCoin;  // a solid coin with a body, taken through a solid contact
    bool taken;
    bool triggerAfter;
};

void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.name;
}

class CoinTake : public ::testing::TestWithParam<TakeCase> {};

// The hurt player ("Bleed", layer 10, or layer 9 after its last life) takes coins like the
// unhurt one. Anything else that a trigger coin meets off the player's layers makes it solid.
TEST_P(CoinTake, TakenByThePlayerHurtOrNotAndLandsOnAnythingElse) {
    const TakeCase& c = GetParam();
    Engine e;
    Level level(e);
    addCoinIcon(e, {40, 20, 0});
    CoinItemController& coin = addCoin(e, {10, 3, 0}, !c.solidCoin, c.solidCoin);
    if (c.solidCoin) {
        coin.object().get<PhysicsBody>()->setGravityScale(0);
    }
    addToucher(e, c.tag, c.layer, {10.2f, 3, 0});
    e.runFrames(3);

    EXPECT_EQ(coins(e), c.taken ? 1 : 0);
    EXPECT_EQ(e.prefs().getInt(kCoinAchievementKey, 0), c.taken ? 1 : 0);
    EXPECT_EQ(timesPlayed(e, kCoinClip), c.taken ? 1 : 0);
    EXPECT_EQ(sparkles(e), c.taken ? 1 : 0);
    EXPECT_EQ(coin.object().get<BoxCollider>()->isTrigger(), c.triggerAfter);
    if (c.taken) {
        EXPECT_EQ(coin.object().get<PhysicsBody>(), nullptr) << "the body is removed";
        const float x0 = coin.transform().position().x;
        e.runFrames(5);
        EXPECT_GT(coin.transform().position().x, x0) << "on its way to the icon";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Touchers, CoinTake,
    ::testing::Values(TakeCase{"Player", "Player", 9, false, true, true},
                      TakeCase{"HurtPlayer", "Bleed", 10, false, true, true},
                      TakeCase{"PlayerHurtOnItsLastLife", "Bleed", 9, false, true, true},
                      TakeCase{"PlayerOffItsLayers", "Player", 8, false, true, true},
                      TakeCase{"PlayerThroughAContact", "Player", 9, true, true, true},
                      TakeCase{"HurtPlayerThroughAContact", "Bleed", 10, true, true, true},
                      TakeCase{"Ground", "Untagged", 8, false, false, false},
                      TakeCase{"OtherOnThePlayersLayer", "Untagged", 9, false, false, true},
                      TakeCase{"OtherOnTheHurtLayer", "Untagged", 10, false, false, true}),
    [](const auto& info) { return info.param.name; });

// A coin already flying is not counted again: neither a second touch of a coin the player took
// nor a touch of one a boss spawned flying (that boss counts it itself).
TEST(CoinTake, AFlyingCoinTouchedAgainIsNotCountedAgain) {
    for (bool spawnedFlying : {false, true}) {
        SCOPED_TRACE(spawnedFlying ? "spawned flying" : "taken, then touched again");
        Engine e;
        Level level(e);
        addCoinIcon(e, {13, 6, 0});  // near, so the coin flies slowly at first
        CoinItemController& coin = addCoin(e, {10, 3, 0});
        if (spawnedFlying) {
            coin.IsCollected(true);
        } else {
            addToucher(e, "Player", 9, {10, 3, 0});
        }
        e.runFrames(3);
        const int counted = spawnedFlying ? 0 : 1;
        ASSERT_EQ(coins(e), counted);
        addToucher(e, "Bleed", kHurtLayer, coin.transform().position(), 0.6f);
        e.runFrames(6);
        EXPECT_EQ(coins(e), counted);
        EXPECT_EQ(e.prefs().getInt(kCoinAchievementKey, 0), counted);
        EXPECT_EQ(timesPlayed(e, kCoinClip), counted);
        EXPECT_EQ(sparkles(e), counted);
    }
}

// A taken coin flies to the counter through whatever lies on its way: crossing a monster or
// the ground must not turn it into a solid block that shoves or stops what it meets.
TEST(CoinFlight, ATakenCoinStaysATriggerThroughWhatItCrosses) {
    for (const char* tag : {"Untagged", "wall"}) {
        SCOPED_TRACE(tag);
        Engine e;
        Level level(e);
        addCoinIcon(e, {16, 7, 0});
        CoinItemController& coin = addCoin(e, {10, 3, 0}, true, true);
        coin.object().get<PhysicsBody>()->setGravityScale(0);
        Ref<SceneObject> ref(coin.object());
        SceneObject& inTheWay = addToucher(e, tag, 8, {12, 4, 0}, 0.6f);
        addToucher(e, "Player", 9, {10, 3, 0});
        bool alwaysTrigger = true;
        for (int frame = 0; frame < 300 && ref; ++frame) {
            e.runFrames(1);
            if (ref && !ref->get<BoxCollider>()->isTrigger()) {
                alwaysTrigger = false;
            }
        }
        EXPECT_FALSE(ref) << "the coin reached the counter";
        EXPECT_TRUE(alwaysTrigger);
        EXPECT_NEAR(inTheWay.transform().position().x, 12, 1e-4f) << "nothing was shoved";
        EXPECT_NEAR(inTheWay.transform().position().y, 4, 1e-4f);
        EXPECT_EQ(coins(e), 1);
    }
}

// A coin popped from a block starts as a trigger inside the block. Meeting the block makes it
// solid, so once out of it, it falls back and rests on top.
TEST(CoinLanding, APoppedCoinComesToRestOnTheBlockItLeft) {
    Engine e;
    Level level(e);
    addCoinIcon(e, {40, 20, 0});
    addGround(e, {10, 3}, {1, 1}, "Block");  // top at 3.5
    CoinItemController& coin = addCoin(e, {10, 3, 0}, true, true);
    coin.object().get<PhysicsBody>()->setVelocity({0, 6});
    runFor(e, 3);
    EXPECT_FALSE(coin.object().get<BoxCollider>()->isTrigger());
    EXPECT_NEAR(coin.transform().position().y, 3.75f, 0.03f) << "resting on the block";
    EXPECT_EQ(coins(e), 0);
}

TEST(CoinAlone, NoLevelPlayerOrIconIsNeeded) {
    Engine e;
    CoinItemController& coin = addCoin(e, {0, 0, 0});
    Ref<SceneObject> ref(coin.object());
    addToucher(e, "Player", 9, {0, 0, 0});
    e.runFrames(3);
    EXPECT_FALSE(ref) << "taken, with no icon to fly to";
}

}  // namespace
}  // namespace wildhop
