// Known pixels of the first level after 60 frames at 640 x 360: the player, the ground, the
// coins and the HUD are where the level puts them.

#include <cstdlib>
#include <map>
#include <tuple>

#include "sdl/ScreenshotImage.h"

namespace wildhop {
namespace {

using testing::ExpectedPixel;

TEST(Level1ScreenshotPixels, PlayerGroundCoinsAndHud) {
    // The camera rests at its left and lower bounds (15, 6.3) with size 5: 36 pixels per unit,
    // world (15, 6.3) at pixel (320, 180). The UI is scaled by a third (1920 × 1080 reference).
    testing::expectScreenshotPixels(
        "WILDHOP_LEVEL1_SCREENSHOT", 640, 360,
        {
            {"sky: the camera's background colour", 320, 40, {0x9a, 0xd8, 0xff}},
            {"the first heart of the HUD, top left", 20, 20, {232, 68, 90}},
            {"the first coin at (12.5, 4.5)", 230, 248, {247, 201, 72}},
            {"the player's body at its start (9, 4.45)", 96, 248, {72, 194, 164}},
            {"grass along the ground's top at y = 4", 320, 270, {63, 138, 51}},
            {"dirt under it", 320, 320, {154, 106, 63}},
        });
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

// The HUD's coin count is drawn in the game's pixel font: whole square pixels of its ink and
// its shadow on the sky, none of the in-between shades a smoothed system font leaves.
TEST(Level1ScreenshotPixels, LabelsAreDrawnInThePixelFont) {
    const char* path = std::getenv("WILDHOP_LEVEL1_SCREENSHOT");
    if (!path) {
        GTEST_SKIP() << "run by tests/sdl/screenshot_check.sh, which makes the picture";
    }
    SurfacePtr loaded(IMG_Load(path));
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(image);
    const auto* px = static_cast<const Uint8*>(image->pixels);
    std::map<std::tuple<int, int, int>, int> colours;
    // The coin label: 200 x 56 reference pixels at (104, 112) from the top left, a third.
    for (int y = 38; y < 56; ++y) {
        for (int x = 35; x < 100; ++x) {
            const Uint8* p = px + y * image->pitch + x * 4;
            ++colours[{p[0], p[1], p[2]}];
        }
    }
    EXPECT_LE(colours.size(), 3u) << "sky, ink and shadow only";
    EXPECT_GT((colours[{255, 255, 255}]), 20) << "the white ink of the 0";
}

}  // namespace
}  // namespace wildhop
