#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "control/GameLevels.h"
#include "control/LevelScene.h"
#include "mechanisms/ScaleControl.h"
#include "platform/Engine.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;
using nlohmann::json;

// Platforms the player stands on rather than rides: the stretching plank and the rocking
// plank. They are not "Bridge"s (a rider becomes its platform's child, and would be stretched
// or tilted with it), so the player keeps its own body on them. Each test builds a small
// level from the game's own prefabs: the player, the level controller and the platform over
// a pit ten units wide between two ledges whose tops are at y = 4.

constexpr float kLedgeTop = 4;
constexpr float kPitHalf = 5;
constexpr float kPlayerRadius = 0.45f;
constexpr float kPlankHalfHeight = 0.2f;
constexpr int kScaleCycle = 100 + 150;  // frames: 0.4 to 1 at 0.006, back at 0.004

json ledge(float centreX) {
    return {{"name", "Ledge"},
            {"tag", "wall"},
            {"layer", "Ground"},
            {"position", {centreX, kLedgeTop - 0.5f}},
            {"components", {{{"type", "BoxCollider"}, {"size", {10, 1}}, {"friction", 0}}}}};
}

/// The level with the player at `playerAt` and `prefab` at `platformAt` over the pit.
void buildLevel(Engine& e, const std::string& prefab, Vec3 platformAt, Vec3 playerAt) {
    ContentLibrary lib(gameContent(), gameComponents());
    const json objects = json::array({
        {{"prefab", "SoundService"}},
        {{"id", "start"}, {"name", "Start"}, {"position", {playerAt.x, playerAt.y}}},
        {{"prefab", "LevelCommon"},
         {"id", "level"},
         {"position", {0, -6}},
         {"fields", {{"GameController", {{"currentCheckpoint", {{"ref", "start"}}}}}}}},
        {{"prefab", "BulletPooler"}},
        {{"prefab", "Player"}, {"id", "player"}, {"position", {playerAt.x, playerAt.y}}},
        ledge(-kPitHalf - 5),
        ledge(kPitHalf + 5),
        {{"prefab", prefab}, {"position", {platformAt.x, platformAt.y}}},
    });
    SceneDescription scene;
    scene.name = "StandingPlatform";
    ContentErrors errors;
    for (const json& o : objects) {
        ObjectDescription d;
        ASSERT_TRUE(lib.readObject(o, "test", "", "", d, errors)) << o.dump();
        scene.roots.push_back(std::move(d));
    }
    lib.check(scene, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().line();
    e.random().reseed(1);
    lib.settings().apply(e);
    lib.build(e, scene);
}

PlayerController& player(Engine& e) {
    return *e.findFirst<PlayerController>();
}

Vec3 at(Engine& e) {
    return player(e).transform().position();
}

/// Moves the player to `to`, at rest.
void putPlayer(Engine& e, Vec3 to) {
    player(e).transform().setPosition(to);
    player(e).object().get<PhysicsBody>()->setVelocity({0, 0});
}

// ---- the stretching plank ---------------------------------------------------------------

constexpr float kStretchY = 4;

ScaleControl& stretch(Engine& e) {
    return *e.findFirst<ScaleControl>();
}

/// The plank's half width now, world units.
float halfWidth(Engine& e) {
    return 3 * stretch(e).transform().localScale().x;
}

TEST(StretchPlatform, StartsAtItsNarrowestAndWidensAtOnce) {
    Engine e;
    buildLevel(e, "StretchPlatform", {0, kStretchY, 0}, {-8, 4.5f, 0});
    ScaleControl& plank = stretch(e);
    EXPECT_LE(plank.transform().localScale().x, plank.scaleMin) << "a plank between its bounds "
                                                                   "would never move";
    const float before = halfWidth(e);
    e.runFrames(10);
    EXPECT_GT(halfWidth(e), before + 0.1f);
    // Its solid box is as wide as its sprite: a point just inside the end is solid.
    const float end = halfWidth(e);
    EXPECT_NE(e.physics().overlapPoint({end - 0.05f, kStretchY}, LayerMask::all()), nullptr);
    EXPECT_EQ(e.physics().overlapPoint({end + 0.1f, kStretchY}, LayerMask::all()), nullptr);
}

TEST(StretchPlatform, PlayerInTheMiddleStaysOnThroughAWholeCycle) {
    Engine e;
    buildLevel(e, "StretchPlatform", {0, kStretchY, 0}, {0, 5, 0});
    e.runFrames(40);  // landed
    ASSERT_TRUE(player(e).isGround1);
    const Vec3 start = at(e);
    ASSERT_NEAR(start.y, kStretchY + kPlankHalfHeight + kPlayerRadius, 0.05f);
    float narrowest = 10, widest = 0, worstX = 0, worstY = 0;
    int offGround = 0;
    for (int i = 0; i < kScaleCycle + 20; ++i) {
        e.runFrame();
        narrowest = std::min(narrowest, halfWidth(e));
        widest = std::max(widest, halfWidth(e));
        worstX = std::max(worstX, std::fabs(at(e).x - start.x));
        worstY = std::max(worstY, std::fabs(at(e).y - start.y));
        offGround += player(e).isGround1 ? 0 : 1;
    }
    EXPECT_GT(widest, 2.95f) << "it widened to six units";
    EXPECT_LT(narrowest, 1.25f) << "and narrowed back";
    EXPECT_LT(worstX, 0.02f);
    EXPECT_LT(worstY, 0.02f);
    EXPECT_EQ(offGround, 0);
}

TEST(StretchPlatform, PlayerNearTheEndFallsWhenItNarrowsUnderThem) {
    Engine e;
    buildLevel(e, "StretchPlatform", {0, kStretchY, 0}, {-8, 4.5f, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return halfWidth(e) > 2.9f; }, kScaleCycle));
    constexpr float kStandX = 2.5f;
    putPlayer(e, {kStandX, kStretchY + 0.7f, 0});
    e.runFrames(15);
    ASSERT_TRUE(player(e).isGround1) << "standing near its end while it is wide";
    ASSERT_NEAR(at(e).y, kStretchY + kPlankHalfHeight + kPlayerRadius, 0.05f);
    float widthWhenFell = -1;
    for (int i = 0; i < kScaleCycle && widthWhenFell < 0; ++i) {
        e.runFrame();
        if (at(e).y < kStretchY - 1) {
            widthWhenFell = halfWidth(e);
        }
    }
    ASSERT_GT(widthWhenFell, 0) << "the plank narrowed away under the player";
    EXPECT_LT(widthWhenFell, kStandX) << "not before its end passed the player";
    // Its end slips out from under the player's round feet, which roll off it outwards.
    EXPECT_GT(at(e).x, kStandX - 0.05f) << "not dragged in";
    EXPECT_LT(at(e).x, kPitHalf - 1) << "nor flung across the pit";
}

// A plank whose scale starts strictly between its bounds never moves, and a placement can
// change the bounds without the scale: every stretching plank of the game's levels starts
// at a bound.
TEST(StretchPlatform, EveryPlacedPlankOfTheLevelsMoves) {
    ContentLibrary lib(gameContent(), gameComponents());
    int planks = 0;
    for (const std::string& scene : levelScenes()) {
        Engine e;
        ASSERT_TRUE(openGameScene(e, lib, scene));
        for (const ScaleControl* plank : e.findAll<ScaleControl>()) {
            ++planks;
            const float x = plank->transform().localScale().x;
            EXPECT_TRUE(x <= plank->scaleMin || x >= plank->scaleMax)
                << scene << ": " << plank->object().name() << " at scale " << x << " between "
                << plank->scaleMin << " and " << plank->scaleMax;
            EXPECT_LT(plank->scaleMin, plank->scaleMax) << scene << ": " << plank->object().name();
        }
    }
    EXPECT_GT(planks, 0);
}

// ---- the rocking plank ------------------------------------------------------------------

constexpr float kPivotY = 4.3f;

struct RockCase {
    float x;          // where the player drops onto the plank, from its pivot
    int delayFrames;  // when, so that it lands at another point of the swing
};

TEST(RockingPlatform, PlayerStandingOnItStaysOnThroughSeveralRocks) {
    const RockCase cases[] = {{0, 0},      {1.8f, 0}, {-1.8f, 0}, {1.2f, 25},
                              {-1.2f, 25}, {2, 50},   {-2, 50},   {0.6f, 70}};
    for (const RockCase& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " after " + std::to_string(c.delayFrames));
        Engine e;
        buildLevel(e, "RockingPlatform", {0, kPivotY, 0}, {-8, 4.5f, 0});
        e.runFrames(c.delayFrames);
        putPlayer(e, {c.x, kPivotY + 1, 0});
        e.runFrames(30);
        ASSERT_TRUE(player(e).isGround1) << "landed";
        const float landedX = at(e).x;
        float worstX = 0, lowest = 100, highest = -100;
        int offGround = 0;
        constexpr int kFrames = 300;  // five seconds: four swings there and back
        for (int i = 0; i < kFrames; ++i) {
            e.runFrame();
            worstX = std::max(worstX, std::fabs(at(e).x - landedX));
            lowest = std::min(lowest, at(e).y);
            highest = std::max(highest, at(e).y);
            offGround += player(e).isGround1 ? 0 : 1;
        }
        EXPECT_LT(worstX, 0.1f) << "does not slide";
        // The plank's top under the player rises and falls with the tilt (9 degrees).
        const float swing = std::fabs(landedX) * std::sin(9.5f * 3.14159265f / 180) + 0.05f;
        const float resting = kPivotY + kPlankHalfHeight + kPlayerRadius;
        EXPECT_GT(lowest, resting - swing) << "still on the plank";
        EXPECT_LT(highest, resting + swing) << "not thrown up";
        EXPECT_LE(offGround, 3) << "keeps its feet";
    }
}

// Its grip holds a player who stands still, but does not drag one who runs: the run across
// keeps close to the full five units a second and never leaves the plank's top.
TEST(RockingPlatform, PlayerRunsAcrossItAtFullSpeed) {
    KeyScript keys;
    Engine e;
    keys.attach(e);
    buildLevel(e, "RockingPlatform", {0, kPivotY, 0}, {-8, 4.5f, 0});
    putPlayer(e, {-2.2f, kPivotY + 1, 0});
    e.runFrames(40);
    ASSERT_TRUE(player(e).isGround1);
    const float from = at(e).x;
    keys.down(Key::Right);
    int offGround = 0;
    constexpr int kFrames = 48;  // 0.8 s: four units at full speed
    for (int i = 0; i < kFrames; ++i) {
        e.runFrame();
        offGround += player(e).isGround1 ? 0 : 1;
    }
    EXPECT_GT(at(e).x - from, 0.9f * 4) << "at least nine tenths of full speed";
    EXPECT_EQ(offGround, 0);
}

TEST(RockingPlatform, PlayerCanJumpOffItToTheLedge) {
    for (int delay : {0, 20, 40}) {
        SCOPED_TRACE("after " + std::to_string(delay));
        KeyScript keys;
        Engine e;
        keys.attach(e);
        buildLevel(e, "RockingPlatform", {0, kPivotY, 0}, {-8, 4.5f, 0});
        e.runFrames(delay);
        putPlayer(e, {1.5f, kPivotY + 1, 0});
        e.runFrames(40);
        ASSERT_TRUE(player(e).isGround1);
        keys.down(Key::Right);
        keys.down(Key::Up);
        e.runFrame();
        keys.up(Key::Up);
        float highest = at(e).y;
        ASSERT_TRUE(runUntil(
            e,
            [&] {
                highest = std::max(highest, at(e).y);
                return at(e).x > kPitHalf + 1 && player(e).isGround1;
            },
            120));
        e.runFrames(20);
        EXPECT_GT(highest, kPivotY + 2.5f) << "a full jump";
        EXPECT_NEAR(at(e).y, kLedgeTop + kPlayerRadius, 0.05f) << "on the ledge";
    }
}

}  // namespace
}  // namespace wildhop
