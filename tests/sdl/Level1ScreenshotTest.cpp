// Known pixels of the first level after 60 frames at 640 x 360, written by
// screenshot_check.sh under a virtual X server: the player, the ground, the coins and the HUD
// are where the level puts them. Skipped when run on its own.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlHandles.h"

namespace wildhop {
namespace {

struct Expected {
    const char* what;
    int x, y;  // pixels from the top left
    int r, g, b;
};

// The camera rests at its left and lower bounds (9, 5) with size 5: 36 pixels per unit,
// world (9, 5) at pixel (320, 180). The UI is scaled by a third (1920 × 1080 reference).
const Expected kPixels[] = {
    {"sky: the camera's background colour", 320, 40, 0x74, 0xbd, 0xf0},
    {"the first heart of the HUD, top left", 20, 20, 232, 68, 90},
    {"the first coin at (6.5, 2.5)", 230, 270, 247, 201, 72},
    {"the player's body at its start (3, 2.45)", 96, 270, 72, 194, 164},
    {"grass along the ground's top at y = 2", 320, 295, 63, 138, 51},
    {"dirt under it", 320, 340, 154, 106, 63},
};

TEST(Level1ScreenshotPixels, PlayerGroundCoinsAndHud) {
    const char* path = std::getenv("WILDHOP_LEVEL1_SCREENSHOT");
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
        EXPECT_NEAR(p[0], e.r, kTolerance) << e.what;
        EXPECT_NEAR(p[1], e.g, kTolerance) << e.what;
        EXPECT_NEAR(p[2], e.b, kTolerance) << e.what;
    }
}

}  // namespace
}  // namespace wildhop
