// Known pixels of the fixture scene's screenshot (tests/sdl/fixtures), written by
// screenshot_check.sh under a virtual X server. Skipped when run on its own.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace wildhop {
namespace {

struct Rgb {
    int r, g, b;
};

struct Expected {
    const char* what;
    int x, y;  // pixels from the top left of the 640 x 360 picture
    Rgb color;
};

// Camera at the origin, size 5: 36 pixels per unit, world (0, 0) at pixel (320, 180).
constexpr Rgb kSky{0x33, 0x66, 0xcc};
constexpr Rgb kWhite{255, 255, 255};
const Expected kPixels[] = {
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
};

TEST(ScreenshotPixels, KnownPixelsOfTheFixtureScene) {
    const char* path = std::getenv("WILDHOP_SCREENSHOT");
    if (!path) {
        GTEST_SKIP() << "run by tests/sdl/screenshot_check.sh, which makes the picture";
    }
    SurfacePtr loaded(IMG_Load(path));
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->w, 640);
    ASSERT_EQ(image->h, 360);
    const auto* px = static_cast<const Uint8*>(image->pixels);
    for (const Expected& e : kPixels) {
        const Uint8* p = px + e.y * image->pitch + e.x * 4;
        constexpr int kTolerance = 3;
        EXPECT_NEAR(p[0], e.color.r, kTolerance) << e.what;
        EXPECT_NEAR(p[1], e.color.g, kTolerance) << e.what;
        EXPECT_NEAR(p[2], e.color.b, kTolerance) << e.what;
    }
}

}  // namespace
}  // namespace wildhop
