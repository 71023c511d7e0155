#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control/LevelScene.h"
#include "mechanisms/PrefabLevel.h"
#include "mechanisms/Translate.h"
#include "mechanisms/TranslateControl.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;

// The moving platforms as the levels place them, ridden by the real player, over the floor
// with a ledge beside it and the platform put in.

constexpr float kLedgeTop = 5;  // level with the lift's plank at its highest
constexpr float kLedgeLeft = 24.6f;
constexpr float kPlankHalf = 0.2f;         // half the plank's thickness
constexpr float kStandingHeight = 0.455f;  // the player's position above what it stands on

struct Arena : PrefabLevel {
    SceneObject* platform = nullptr;
};

/// The prefab level with a ledge right of x = 24.6 with its top at y = 5, the prefab `prefab`
/// at `at` with the given fields on its mover, and the player at `playerAt`.
bool build(Arena& a, const std::string& prefab, Vec3 at, const nlohmann::json& moverFields,
           Vec3 playerAt) {
    ContentLibrary lib(gameContent(), gameComponents());
    ContentErrors errors;
    std::optional<SceneDescription> scene = describePrefabLevel(lib, playerAt, errors);
    std::optional<ObjectDescription> platform = lib.describePrefab(prefab, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    if (!scene || !platform) {
        return false;
    }
    scene->roots.push_back(
        solidBox("Ledge", {kLedgeLeft + 5, kLedgeTop - 3}, {10, 6}, groundLayer(lib)));
    platform->position = at;
    for (ComponentDescription& c : platform->components) {
        if (c.type == "Translate" || c.type == "TranslateControl") {
            c.fields.update(moverFields);
        }
    }
    scene->roots.push_back(std::move(*platform));
    if (!buildPrefabLevel(a, lib, *scene)) {
        return false;
    }
    a.platform = a.e.findByName(prefab);
    return a.platform != nullptr;
}

bool riding(const Arena& a) {
    return a.player->transform().parent() == &a.platform->transform();
}

struct RideCase {
    const char* prefab;
    Vec3 at;
    nlohmann::json fields;
    float cycle;  // seconds from one bound back to it
};

// Several full cycles, with the turns at both bounds: the player stays where it landed on
// the plank, carried, without sliding along it or sinking through it.
TEST(PrefabPlatform, ThePlayerRidesEachPrefabForSeveralCyclesWithoutSlidingOrFallingThrough) {
    const RideCase cases[] = {
        // Up 3 units at 0.66 a second, down at 0.46.
        {"LiftPlatform", {20, 1, 0}, {{"minY", 1}, {"maxY", 4}}, 3 / 0.66f + 3 / 0.46f},
        // Six units each way at 2 a second.
        {"ShuttlePlatform", {6, 2, 0}, {{"minX", 6}, {"maxX", 12}}, 6.0f},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.prefab);
        Arena a;
        ASSERT_TRUE(build(a, c.prefab, c.at, c.fields, {c.at.x, c.at.y + 1.2f, 0}));
        ASSERT_TRUE(runUntil(
            a.e, [&] { return riding(a); }, 120))
            << "lands on it";
        runFor(a.e, 0.3f);
        const Vec3 start = a.player->transform().position() - a.platform->transform().position();
        float worstX = 0, worstY = 0, low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
        const int frames = static_cast<int>(3 * c.cycle / a.e.frameTime());
        for (int i = 0; i < frames && riding(a); ++i) {
            a.e.runFrame();
            const Vec3 p = a.platform->transform().position();
            const Vec3 offset = a.player->transform().position() - p;
            worstX = std::max(worstX, std::fabs(offset.x - start.x));
            worstY = std::max(worstY, std::fabs(offset.y - start.y));
            low = std::min(low, p.y);
            high = std::max(high, p.y);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
        EXPECT_TRUE(riding(a)) << "still on it after three cycles";
        EXPECT_GT(std::max(high - low, right - left), 2.9f) << "it travelled its whole range";
        EXPECT_LT(worstX, 0.05f) << "no sliding";
        EXPECT_LT(worstY, 0.05f) << "no sinking or jitter";
    }
}

// A lift that rises to a ledge's height lets the player walk off onto the ledge at the top;
// the player stands there afterwards, a top-level object again.
TEST(PrefabPlatform, WalkingOffAtTheTopOfALiftLandsOnTheLedge) {
    Arena a;
    const float maxY = kLedgeTop - kPlankHalf;
    ASSERT_TRUE(build(a, "LiftPlatform", {23, 1, 0}, {{"minY", 1}, {"maxY", maxY}}, {23, 2.2f, 0}));
    ASSERT_TRUE(runUntil(
        a.e, [&] { return riding(a); }, 120));
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.platform->transform().position().y >= maxY - 0.01f; }, 60 * 8))
        << "the lift reaches the top";
    EXPECT_TRUE(riding(a));
    a.keys.down(Key::Right);
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.player->transform().position().x > kLedgeLeft + 1.5f; }, 120));
    a.keys.up(Key::Right);
    runFor(a.e, 1.0f);
    const Vec3 p = a.player->transform().position();
    EXPECT_EQ(a.player->transform().parent(), nullptr) << "off the lift";
    EXPECT_GT(p.x, kLedgeLeft + 1);
    EXPECT_NEAR(p.y - kLedgeTop, kStandingHeight, 0.05f) << "standing on the ledge";
    EXPECT_FALSE(a.e.findFirst<GameController>()->isGameOver);
}

}  // namespace
}  // namespace wildhop
