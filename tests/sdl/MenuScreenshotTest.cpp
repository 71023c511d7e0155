// Known pixels of the home screen and the world map after 60 frames at 640 x 360, with level
// 2 open, three stars on level 1 and one on level 2: their own art, where the scenes put it.
// The UI is scaled by a third (1920 x 1080 reference), centred at (320, 180).

#include "sdl/ScreenshotImage.h"

namespace wildhop {
namespace {

TEST(HomeScreenshotPixels, PlayRateAndSoundButtons) {
    testing::expectScreenshotPixels(
        "WILDHOP_HOME_SCREENSHOT", 640, 360,
        {
            {"sky of the meadow backdrop", 320, 30, {154, 216, 255}},
            {"the play button's green face, left of its label", 240, 173, {76, 187, 90}},
            {"the rate button's blue face", 300, 230, {74, 143, 224}},
            {"the speaker of the sound button, top right", 596, 30, {255, 255, 255}},
        });
}

TEST(MapScreenshotPixels, LevelTilesLocksAndStars) {
    testing::expectScreenshotPixels(
        "WILDHOP_MAP_SCREENSHOT", 640, 360,
        {
            {"level 1's open tile", 103, 97, {244, 165, 58}},
            {"level 1's first star", 103, 133, {255, 207, 63}},
            {"level 1's second star", 120, 133, {255, 207, 63}},
            {"level 1's third star", 137, 133, {255, 207, 63}},
            {"level 2's one star", 180, 133, {255, 207, 63}},
            {"level 2's empty second star slot", 196, 133, {74, 68, 88}},
            {"level 3's closed tile", 260, 80, {138, 135, 150}},
            {"level 3's lock", 266, 100, {184, 135, 26}},
            {"the back button, top left", 40, 20, {74, 143, 224}},
            {"world 1's boss box", 527, 180, {184, 135, 26}},
        });
}

}  // namespace
}  // namespace wildhop
