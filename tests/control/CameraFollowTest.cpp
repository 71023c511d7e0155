/*
 * Checks where the camera comes to rest, how it shakes and how it zooms, by running frames of game
 * time and reading its transform. The scene helper pairs a player with a camera and its follower,
 * and the tests move the player by hand, so no physics disturbs the numbers. The standalone shake
 * component is tested last, on an object of its own. The waits are chosen just short of and just
 * past each limit, so the durations themselves are under test.
 */
#include <gtest/gtest.h>

#include "control/CameraFollow.h"
#include "control/CameraShake.h"
#include "control/LevelScene.h"
#include "platform/render/Camera.h"

namespace wildhop {
namespace {

using namespace testing;

/// The main camera with its follower, and a bare player (no body) to follow.
struct CameraScene {
    // The members are initialised in the order of their declaration, not of this list. The
    // follower is added to the camera's object, so the camera has to be declared before it.
    explicit CameraScene(Engine& engine, Vec3 playerAt = {0, 0, 0})
        : e(engine),
          player(e.createObject("Player").add<PlayerController>()),
          camera(e.createObject("Main Camera").add<Camera>()),
          follow(camera.object().add<CameraFollow>()) {
        player.object().setTag("Player");
        player.transform().setPosition(playerAt);
        camera.object().setTag("MainCamera");
        camera.transform().setPosition({0, 0, -10});
        // The right bound on a wide screen, which the cases below count on.
        follow.maxX = 20;
    }
    Vec3 at() const { return camera.transform().position(); }

    Engine& e;
    PlayerController& player;
    Camera& camera;
    CameraFollow& follow;
};

// The expected point is the player's position raised by 0.9 and then held inside the bounds: a
// player at (5, 3) gives (5, 3.9). A narrow screen moves both side bounds out by 2, so 20 becomes
// 22 and −1.07 becomes −3.07.
struct BoundsCase {
    const char* name;
    Screen screen;
    // A value of 0 counts as not set and gives a bottom of −0.63, while −2 is used as it is.
    float minY;  // as the scene sets it
    Vec3 player;
    Vec2 expected;
};

void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(CameraBounds, FollowsWithinTheLevelBounds) {
    const BoundsCase& c = GetParam();
    Engine e;
    e.screen() = c.screen;
    CameraScene scene(e, c.player);
    scene.follow.minY = c.minY;
    // Six seconds leave the camera time to arrive before its resting point is read.
    runFor(e, 6);
    EXPECT_NEAR(scene.at().x, c.expected.x, 0.01f);
    EXPECT_NEAR(scene.at().y, c.expected.y, 0.01f);
    EXPECT_FLOAT_EQ(scene.at().z, -10);
}

// The aspects are 1.78, 1.33 and exactly 1.4, so the last one tests the boundary itself.
constexpr Screen kWide{1920, 1080};
constexpr Screen kFourThree{1024, 768};
constexpr Screen kJustNarrow{1400, 1000};  // 1.4 exactly counts as narrow

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraBounds,
    ::testing::Values(BoundsCase{"Inside", kWide, 0, {5, 3, 0}, {5, 3.9f}},
                      BoundsCase{"RightBound", kWide, 0, {50, 3, 0}, {20, 3.9f}},
                      BoundsCase{"RightBoundFourThree", kFourThree, 0, {50, 3, 0}, {22, 3.9f}},
                      BoundsCase{"RightBoundAtAspect14", kJustNarrow, 0, {50, 3, 0}, {22, 3.9f}},
                      BoundsCase{"LeftBound", kWide, 0, {-10, 3, 0}, {-1.07f, 3.9f}},
                      BoundsCase{"LeftBoundFourThree", kFourThree, 0, {-10, 3, 0}, {-3.07f, 3.9f}},
                      BoundsCase{"UnsetBottomIsMinus063", kWide, 0, {5, -20, 0}, {5, -0.63f}},
                      BoundsCase{"SceneBottom", kWide, -2, {5, -20, 0}, {5, -2}},
                      BoundsCase{"NoUpperBound", kWide, 0, {5, 80, 0}, {5, 80.9f}}),
    [](const auto& info) { return info.param.name; });

// Death comes half a second into a two-second shake, so both the shake and the following have
// something left to do. The player is then moved away, and the camera must not answer.
TEST(CameraFollow, ADeadPlayerFreezesTheCameraShakeIncluded) {
    Engine e;
    CameraScene scene(e, {4, 2, 0});
    runFor(e, 1);
    scene.follow.Shake();
    runFor(e, 0.5f);
    scene.player.IsDead(true);
    e.runFrame();
    const Vec3 frozen = scene.at();
    scene.player.transform().setPosition({15, 8, 0});
    // Longer than the rest of the shake, so neither its jitter nor its return to the resting point
    // may take place.
    runFor(e, 3);
    EXPECT_TRUE(scene.at().same(frozen));
}

TEST(CameraFollow, ShakesAroundItsRestingPointForTwoSecondsThenRestsAtZMinus10) {
    Engine e;
    CameraScene scene(e, {3, -5, 0});
    // With minX and maxX equal, x can't vary, and a player at y = −5 is far below minY. The camera
    // therefore stands still, and every offset measured below comes from the shake.
    scene.follow.minX = 3;  // both bounds pin the resting point to (3, 2, −10)
    scene.follow.maxX = 3;
    scene.follow.minY = 2;
    runFor(e, 0.5f);
    const Vec3 rest{3, 2, -10};
    ASSERT_TRUE(scene.at().same(rest));
    scene.follow.Shake();
    float widest = 0;
    for (int i = 0; i < 115; ++i) {  // 1.92 s
        e.runFrame();
        const float off = Vec3::distance(scene.at(), rest);
        // The small extra allows for rounding. The bound is on the distance in space, so z counts
        // as well.
        EXPECT_LE(off, 0.08f + 1e-5f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.02f) << "it does shake";
    runFor(e, 0.2f);
    EXPECT_TRUE(scene.at().same(rest));
    scene.follow.Shake();
    // The second call comes at 1.5 s. After 1.9 s more the first shake would be long over, so a
    // camera still off its point proves that the time was restarted.
    runFor(e, 1.5f);
    scene.follow.Shake();  // restarts the two seconds
    runFor(e, 1.9f);
    EXPECT_FALSE(scene.at().same(rest));
    runFor(e, 0.2f);
    EXPECT_TRUE(scene.at().same(rest));
}

TEST(CameraFollow, ZoomsInWhileIdleAndOutWhenSteeredWithinItsLimits) {
    Engine e;
    CameraScene scene(e);
    float& size = scene.camera.orthographicSize;
    // The size changes by 0.4 a second, so this is one frame's worth. The limits are allowed to be
    // overshot by that much.
    const float step = 0.4f * kFrame;
    runFor(e, 1.9f);
    EXPECT_FLOAT_EQ(size, 5) << "two idle seconds at the start";
    float lowest = size;
    // Narrowing from 5 to 4.2 takes two seconds after the two idle ones, so five more seconds
    // reach the limit with time to spare to show that it holds.
    for (int i = 0; i < 60 * 5; ++i) {
        e.runFrame();
        lowest = std::min(lowest, size);
    }
    EXPECT_LT(size, 4.2f + step);
    EXPECT_GE(lowest, 4.2f - step);

    scene.player.MoveRightDown();  // steering widens the view again
    float highest = size;
    for (int i = 0; i < 60 * 3; ++i) {
        e.runFrame();
        highest = std::max(highest, size);
    }
    EXPECT_GT(size, 5 - step);
    EXPECT_LE(highest, 5 + step);

    scene.player.MoveRightUp();
    runFor(e, 2.9f);
    EXPECT_GE(size, 5 - step) << "three idle seconds before narrowing again";
    // This ends 3.9 s after the key is let go. About 0.9 s of narrowing gives a size near 4.64,
    // clearly under 4.9.
    runFor(e, 1);
    EXPECT_LT(size, 4.9f);
}

// Unlike the follower's shake, this one doesn't return to its exact starting point.
TEST(CameraShake, JittersAtMostFiveHundredthsForTwoSecondsThenRests) {
    Engine e;
    SceneObject& o = e.createObject("Shaken");
    o.transform().setLocalPosition({1, 2, 0});
    auto& shake = o.add<CameraShake>();
    // The component takes its own object's transform as soon as it is added, before any frame
    // runs.
    EXPECT_EQ(shake.camTransform.get(), &o.transform());
    e.runFrame();
    // The object was placed at z = 0. The component moves it to −10 even when nothing shakes.
    const Vec3 rest{1, 2, -10};
    ASSERT_TRUE(o.transform().localPosition().same(rest));
    shake.Shake();
    float widest = 0;
    // 118 frames are 1.97 s, just inside the two seconds.
    for (int i = 0; i < 118; ++i) {
        e.runFrame();
        const float off = Vec3::distance(o.transform().localPosition(), rest);
        EXPECT_LE(off, 0.05f + 1e-5f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.01f);
    runFor(e, 0.1f);
    // It rests where the last jitter left it, back at z = −10.
    const Vec3 after = o.transform().localPosition();
    EXPECT_FLOAT_EQ(after.z, -10);
    EXPECT_LE(Vec3::distance(after, rest), 0.05f + 1e-5f);
    // Without further calls the position must not drift from where it stopped.
    runFor(e, 0.5f);
    EXPECT_TRUE(o.transform().localPosition().same(after));
}

}  // namespace
}  // namespace wildhop
