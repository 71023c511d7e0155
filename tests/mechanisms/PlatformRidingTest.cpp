#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "mechanisms/BridgeControl.h"
#include "mechanisms/BrigdeController.h"
#include "mechanisms/MechanismScene.h"
#include "mechanisms/RopeChainController.h"
#include "mechanisms/SpringJointController.h"
#include "mechanisms/Translate.h"
#include "mechanisms/TranslateControl.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;

// How the player rides: a platform is one object tagged "Bridge" with a solid box on the
// ground layer to stand on and a trigger box a little taller, so that the player standing on
// it is inside. The player becomes the platform's child on entering that zone and is carried
// by it; its own body keeps falling onto the box, so nothing pulls it sideways.

/// A 3 × 0.4 platform at `at` (top at y + 0.2) with its riding zone.
SceneObject& addPlatform(Engine& e, Vec3 at) {
    SceneObject& o = e.createObject("Platform");
    o.setTag("Bridge");
    o.setLayer(kGroundLayer);
    o.transform().setPosition(at);
    o.add<BoxCollider>().setSize({3, 0.4f});
    auto& zone = o.add<BoxCollider>();
    zone.setSize({2.8f, 0.6f});
    zone.setOffset({0, 0.4f});
    zone.setTrigger(true);
    return o;
}

struct RideCase {
    const char* name;
    std::function<void(Engine&, SceneObject&)> drive;
    bool fromTheStart = false;  // reacts to the player's arrival
    int frames = 240;
};

TEST(PlatformRiding, ThePlayerStandsStillOnEveryMovingPlatformAndIsCarried) {
    const RideCase cases[] = {
        {"slider",
         [](Engine&, SceneObject& p) {
             auto& c = p.add<TranslateControl>();
             c.minX = 20;
             c.maxX = 24;
         }},
        {"lift",
         [](Engine&, SceneObject& p) {
             auto& c = p.add<Translate>();
             c.minY = 4;
             c.maxY = 6;
         }},
        {"swing",
         [](Engine& e, SceneObject& p) {
             auto& c = p.add<BridgeControl>();
             c.startPos = &addPoint(e, {20, 4, 0});
             c.endPos = &addPoint(e, {24, 4, 0});
         }},
        {"sinking", [](Engine&, SceneObject& p) { p.add<BrigdeController>(); }, true,
         60},  // before it meets the ground
        {"chain",
         [](Engine& e, SceneObject& p) {
             auto& c = p.add<RopeChainController>();
             c.listPoint = {&addPoint(e, {23, 5, 0}), &addPoint(e, {20, 4, 0})};
         }},
        {"tethered",
         [](Engine& e, SceneObject& p) {
             auto& c = p.add<SpringJointController>();
             c.posLine = &e.createObject("Anchor");
             c.listPoint = {&addPoint(e, {22, 6, 0}), &addPoint(e, {20, 4, 0})};
         }},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Level level(e, {20, 5.5f, 0});
        SceneObject& platform = addPlatform(e, {20, 4, 0});
        if (c.fromTheStart) {
            c.drive(e, platform);
        }
        ASSERT_TRUE(runUntil(
            e, [&] { return level.player.transform().parent() != nullptr; }, 120));
        if (!c.fromTheStart) {
            c.drive(e, platform);
        }
        runFor(e, 0.3f);
        ASSERT_EQ(level.player.transform().parent(), &platform.transform()) << "riding";
        const Vec3 start = level.player.transform().position() - platform.transform().position();
        float worstX = 0, worstY = 0;
        float travelled = 0;
        Vec3 last = platform.transform().position();
        for (int i = 0; i < c.frames; ++i) {
            e.runFrame();
            const Vec3 offset =
                level.player.transform().position() - platform.transform().position();
            worstX = std::max(worstX, std::fabs(offset.x - start.x));
            worstY = std::max(worstY, std::fabs(offset.y - start.y));
            travelled += (platform.transform().position() - last).magnitude();
            last = platform.transform().position();
        }
        EXPECT_GT(travelled, 0.5f) << "the platform moved";
        EXPECT_EQ(level.player.transform().parent(), &platform.transform()) << "still on it";
        EXPECT_LT(worstX, 0.05f) << "no sliding";
        EXPECT_LT(worstY, 0.05f) << "no jitter";
    }
}

// Stepping off leaves the platform behind: the player is a top-level object again.
TEST(PlatformRiding, WalkingOffDetaches) {
    KeyScript keys;
    Engine e;
    keys.attach(e);
    Level level(e, {20, 5.5f, 0});
    SceneObject& platform = addPlatform(e, {20, 4, 0});
    platform.add<TranslateControl>().minX = 20;
    platform.get<TranslateControl>()->maxX = 20.5f;
    ASSERT_TRUE(runUntil(
        e, [&] { return level.player.transform().parent() != nullptr; }, 120));
    keys.down(Key::Left);
    ASSERT_TRUE(runUntil(
        e, [&] { return level.player.transform().parent() == nullptr; }, 240));
    EXPECT_LT(level.player.transform().position().x, 19);
}

}  // namespace
}  // namespace wildhop
