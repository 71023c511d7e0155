/*
 * Checks the mapping between world units and screen pixels, first on a CameraView built from plain
 * numbers over a table of screens, then on one derived from the scene's main camera.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"

namespace wildhop {
namespace {

// Expected pixels follow from height over ten units: 1080 gives 108 pixels per unit, so one unit
// right and up of the centre (960, 540) is (1068, 648).
struct Case {
    const char* what;
    int width, height;
    Vec2 world;
    Vec2 pixel;  // origin at the bottom left
};

// A camera of size 5 at (2, 1): ten units tall on every screen, as wide as the aspect gives.
const Case kCases[] = {
    {"16:9 centre", 1920, 1080, {2, 1}, {960, 540}},
    {"16:9 top right corner", 1920, 1080, {2 + 5 * 16.0f / 9, 6}, {1920, 1080}},
    {"16:9 bottom left corner", 1920, 1080, {2 - 5 * 16.0f / 9, -4}, {0, 0}},
    {"16:9 one unit right and up", 1920, 1080, {3, 2}, {1068, 648}},
    {"4:3 centre", 1440, 1080, {2, 1}, {720, 540}},
    {"4:3 top right corner", 1440, 1080, {2 + 5 * 4.0f / 3, 6}, {1440, 1080}},
    {"4:3 one unit right and up", 1440, 1080, {3, 2}, {828, 648}},
    {"4:3 small screen", 640, 480, {0, 0}, {320 - 2 * 48, 240 - 48}},
};

TEST(CameraView, WorldPointsToPixels) {
    for (const Case& c : kCases) {
        CameraView view({2, 1}, 5, c.width, c.height);
        Vec2 p = view.worldToScreen(c.world);
        EXPECT_NEAR(p.x, c.pixel.x, 0.01f) << c.what;
        EXPECT_NEAR(p.y, c.pixel.y, 0.01f) << c.what;
        // Starts from the table's pixel, not from p, so an error in one direction can't cancel out
        // in the other.
        Vec2 back = view.screenToWorld(c.pixel);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f) << c.what;
        EXPECT_NEAR(back.y, c.world.y, 1e-4f) << c.what;
    }
}

TEST(CameraView, FollowsTheSceneCamera) {
    Engine engine;
    SceneObject& o = engine.createObject("Main Camera");
    o.transform().setPosition({10, -3, -10});
    o.add<Camera>().orthographicSize = 2.5f;
    CameraView view = CameraView::of(engine.mainCamera(), Screen{1280, 720});
    // 720 pixels over twice the size of 2.5 makes 144; the top edge checked below is -3 + 2.5 =
    // -0.5.
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 144);
    Vec2 centre = view.worldToScreen({10, -3});
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    EXPECT_NEAR(view.worldMax().y, -0.5f, 1e-5f);
}

}  // namespace
}  // namespace wildhop
