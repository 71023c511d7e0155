// Known pixels of the first level after 60 frames at 640 x 360: the player, the ground, the
// coins and the HUD are where the level puts them.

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
