// Known pixels of the fixture scene's screenshot (tests/sdl/fixtures), written by
// screenshot_check.sh under a virtual X server. Skipped when run on its own.

#include "sdl/ScreenshotImage.h"

namespace wildhop {
namespace {

// Camera at the origin, size 5: 36 pixels per unit, world (0, 0) at pixel (320, 180).
constexpr testing::Rgb kSky{0x33, 0x66, 0xcc};
constexpr testing::Rgb kWhite{255, 255, 255};

TEST(ScreenshotPixels, KnownPixelsOfTheFixtureScene) {
    testing::expectScreenshotPixels(
        "WILDHOP_SCREENSHOT", 640, 360,
        {
            {"sky from the camera's background colour", 10, 10, kSky},
            {"white block tinted red at (3, 2)", 428, 108, {255, 0, 0}},
            {"layer Player over Ground whatever the order", 212, 144, {0, 0, 255}},
            {"order 2 over order 1 on one layer", 284, 144, {255, 0, 255}},
            {"flipped sprite: its light half on the left", 311, 252, kWhite},
            {"flipped sprite: its dark half on the right", 329, 252, {0x20, 0x20, 0x20}},
            {"tile row 0 is the top row", 518, 234, kWhite},
            {"tile in the bottom row, second column", 554, 270, kWhite},
            {"empty tile cell shows the sky", 554, 234, kSky},
            {"line renderer along y = -4", 200, 324, kWhite},
            {"UI panel anchored bottom left", 40, 320, {255, 128, 0}},
            {"UI button anchored bottom right", 600, 320, {0, 255, 255}},
        });
}

}  // namespace
}  // namespace wildhop
