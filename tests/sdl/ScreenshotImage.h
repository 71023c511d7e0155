#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace wildhop::testing {

struct Rgb {
    int r, g, b;
};

/// A pixel a screenshot must show.
struct ExpectedPixel {
    const char* what;
    int x, y;  // pixels from the top left of the picture
    Rgb color;
};

/// Checks the pixels of the screenshot named by the environment variable `pathVariable`
/// (set by tests/sdl/screenshot_check.sh, which makes the picture); skips without it.
inline void expectScreenshotPixels(const char* pathVariable, int width, int height,
                                   const std::vector<ExpectedPixel>& pixels) {
    const char* path = std::getenv(pathVariable);
    if (!path) {
        GTEST_SKIP() << "run by tests/sdl/screenshot_check.sh, which makes the picture";
    }
    SurfacePtr loaded(IMG_Load(path));
    ASSERT_TRUE(loaded) << IMG_GetError();
    SurfacePtr image(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->w, width);
    ASSERT_EQ(image->h, height);
    const auto* px = static_cast<const Uint8*>(image->pixels);
    for (const ExpectedPixel& e : pixels) {
        const Uint8* p = px + e.y * image->pitch + e.x * 4;
        constexpr int kTolerance = 3;
        EXPECT_NEAR(p[0], e.color.r, kTolerance) << e.what;
        EXPECT_NEAR(p[1], e.color.g, kTolerance) << e.what;
        EXPECT_NEAR(p[2], e.color.b, kTolerance) << e.what;
    }
}

}  // namespace wildhop::testing
