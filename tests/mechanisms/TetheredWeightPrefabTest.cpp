#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "control/GameLevels.h"
#include "control/LevelScene.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;

// The weight on a line as level 8 places it: the real prefab, ridden by the real player
// prefab in a level's own frame (Level1's objects without its map) over a plain floor. The
// weight is narrow (one unit) and rises and sinks two units every 2.5 s.

constexpr float kFloorTop = 0;
constexpr float kLeg = 2.5f;  // seconds from one waypoint to the other

struct Arena {
    Engine e;
    KeyScript keys;
    PlayerController* player = nullptr;
    SceneObject* weight = nullptr;
};

bool build(Arena& a, Vec3 prefabAt, Vec3 playerAt) {
    ContentLibrary lib(gameContent(), gameComponents());
    ContentErrors errors;
    std::optional<SceneDescription> scene = lib.describeScene("Level1", errors);
    std::optional<ObjectDescription> tethered = lib.describePrefab("TetheredWeight", errors);
    EXPECT_TRUE(errors.empty()) << errors.front().message;
    if (!scene || !tethered) {
        return false;
    }
    std::erase_if(scene->roots, [](const ObjectDescription& o) {
        return o.file.ends_with(".tmj") || o.id.starts_with("tiled");
    });
    scene->levelValues.clear();
    for (ObjectDescription& o : scene->roots) {
        if (o.component("PlayerController")) {
            o.position = playerAt;
        }
    }
    const auto& layers = lib.settings().layerNames;
    ObjectDescription floor;
    floor.name = "Floor";
    floor.layer =
        static_cast<int>(std::find(layers.begin(), layers.end(), "Ground") - layers.begin());
    floor.position = {30, kFloorTop - 0.5f, 0};
    floor.components.push_back({"BoxCollider", {{"size", {60, 1}}}, "test"});
    scene->roots.push_back(std::move(floor));
    tethered->position = prefabAt;
    scene->roots.push_back(std::move(*tethered));
    lib.check(*scene, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().file << ": " << errors.front().message;
    if (!errors.empty()) {
        return false;
    }
    a.e.random().reseed(1);
    lib.settings().apply(a.e);
    a.keys.attach(a.e);
    lib.build(a.e, *scene);
    a.player = a.e.findFirst<PlayerController>();
    a.weight = a.e.findByName("Weight");
    return a.player && a.weight;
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
