#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control/LevelScene.h"
#include "mechanisms/PrefabLevel.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;

// The weight on a line as level 8 places it, ridden by the real player over the floor. The
// weight is narrow (one unit) and rises and sinks two units every 2.5 s.

constexpr float kLeg = 2.5f;  // seconds from one waypoint to the other

struct Arena : PrefabLevel {
    SceneObject* weight = nullptr;
};

bool build(Arena& a, Vec3 prefabAt, Vec3 playerAt) {
    ContentLibrary lib(gameContent(), gameComponents());
    ContentErrors errors;
    std::optional<SceneDescription> scene = describePrefabLevel(lib, playerAt, errors);
    std::optional<ObjectDescription> tethered = lib.describePrefab("TetheredWeight", errors);
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    if (!scene || !tethered) {
        return false;
    }
    tethered->position = prefabAt;
    scene->roots.push_back(std::move(*tethered));
    if (!buildPrefabLevel(a, lib, *scene)) {
        return false;
    }
    a.weight = a.e.findByName("Weight");
    return a.weight != nullptr;
}

bool riding(const Arena& a) {
    return a.player->transform().parent() == &a.weight->transform();
}

// Dropped onto the weight, the player is carried up and down for three whole cycles, turns
// included, standing where it landed: neither sliding off the narrow top nor sinking into it.
TEST(TetheredWeightPrefab, ThePlayerRidesTheWeightUpAndDownWithoutSlidingOrFallingThrough) {
    Arena a;
    ASSERT_TRUE(build(a, {20, kFloorTop, 0}, {20, kFloorTop + 4.2f, 0}));
    ASSERT_TRUE(runUntil(
        a.e, [&] { return riding(a); }, 120))
        << "lands on it";
    runFor(a.e, 0.3f);
    const Vec3 start = a.player->transform().position() - a.weight->transform().position();
    float worstX = 0, worstY = 0, low = 1e9f, high = -1e9f;
    const int frames = static_cast<int>(3 * 2 * kLeg / a.e.frameTime());
    for (int i = 0; i < frames && riding(a); ++i) {
        a.e.runFrame();
        const Vec3 p = a.weight->transform().position();
        const Vec3 offset = a.player->transform().position() - p;
        worstX = std::max(worstX, std::fabs(offset.x - start.x));
        worstY = std::max(worstY, std::fabs(offset.y - start.y));
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_TRUE(riding(a)) << "still on it after three cycles";
    EXPECT_GT(high - low, 1.9f) << "it travelled its whole range";
    EXPECT_LT(worstX, 0.05f) << "no sliding";
    EXPECT_LT(worstY, 0.05f) << "no sinking or jitter";
}

// At the top of its travel a jump carries the player off the weight and onto what is beside
// it; the player is a top-level object again and the weight goes on without it.
TEST(TetheredWeightPrefab, AJumpAtTheTopLeavesTheWeightBehind) {
    Arena a;
    ASSERT_TRUE(build(a, {20, kFloorTop, 0}, {20, kFloorTop + 4.2f, 0}));
    ASSERT_TRUE(runUntil(
        a.e, [&] { return riding(a); }, 120));
    // Wait for the weight to near the top of its travel.
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.weight->transform().position().y > kFloorTop + 4.3f; }, 400));
    a.keys.down(Key::Up);
    a.e.runFrame();
    a.keys.up(Key::Up);
    a.keys.down(Key::Right);
    ASSERT_TRUE(runUntil(
        a.e, [&] { return !riding(a); }, 60));
    float highest = 0;
    runUntil(
        a.e,
        [&] {
            highest = std::max(highest, a.player->transform().position().y);
            return a.player->transform().position().y < kFloorTop + 0.6f;
        },
        240);
    EXPECT_EQ(a.player->transform().parent(), nullptr);
    EXPECT_GT(highest, kFloorTop + 4.5f + 2) << "the jump starts from the weight's height";
    EXPECT_GT(a.player->transform().position().x, 21) << "carried across";
}

}  // namespace
}  // namespace wildhop
