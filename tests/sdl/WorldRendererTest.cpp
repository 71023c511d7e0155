/*
 * Draws small worlds into a 64 by 64 offscreen canvas and reads single pixels back to see what was
 * drawn. The fixture writes a one-sprite atlas, loads it and sets up a camera; a test then places
 * objects in the engine and asks brightnessAt for a pixel, which renders the whole picture anew.
 * Three brightness levels tell the results apart: 0 for the sprite's dark half, 255 for its light
 * half and 128 for untouched background.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileLayer.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/WorldRenderer.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// One 16 x 16 sprite, black on its left half and white on its right, one unit wide.
fs::path writeHalfAtlas() {
    fs::path folder = fs::temp_directory_path() / ("wildhop-world-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The image is filled white and then its left eight columns are painted black. The two halves
    // make a mirrored sprite distinguishable from an unmirrored one.
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, 255, 255, 255, 255));
    SDL_Rect left{0, 0, 8, 16};
    SDL_FillRect(image.get(), &left, SDL_MapRGBA(image->format, 0, 0, 0, 255));
    IMG_SavePNG(image.get(), (folder / "atlas.png").string().c_str());
    std::ofstream(folder / "atlas.json")
        << R"({"width": 16, "height": 16, "pixelsPerUnit": 16, "sprites": {"t/half": {"x": 0,
              "y": 0, "w": 16, "h": 16, "pivotX": 0.5, "pivotY": 0.5, "pixelsPerUnit": 16}}})";
    std::ofstream(folder / "sounds.json") << "{}";
    return folder;
}

// The 64 x 64 picture shows two units a side: the sprite covers the middle 32 x 32 pixels.
class WorldRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlCanvas::Options o;
        o.offscreen = true;
        o.width = o.height = 64;
        std::string error;
        canvas = SdlCanvas::open(o, error);
        ASSERT_TRUE(canvas.isOpen()) << error;
        folder = writeHalfAtlas();
        ASSERT_TRUE(catalog.load(folder)) << catalog.error();
        // An orthographic size of 1 is half the picture's height in units, so 64 pixels span two
        // units, 32 pixels each. A test looks this object up by its name to move it.
        engine.createObject("Main Camera").add<Camera>().orthographicSize = 1;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The brightness of the picture at a pixel (origin top left) after drawing one frame.
    int brightnessAt(int x, int y) {
        // Atlas, renderer and batch are built afresh for each reading, so nothing cached from an
        // earlier case can hide a change of flip, rotation or position.
        SpriteAtlas atlas(canvas.renderer(), catalog);
        WorldRenderer world(atlas, animations, {"Default"});
        GeometryBatch batch(canvas.renderer());
        // Mid grey is neither of the sprite's colours, so a pixel left at 128 was not drawn on.
        SDL_SetRenderDrawColor(canvas.renderer(), 128, 128, 128, 255);
        SDL_RenderClear(canvas.renderer());
        world.draw(engine, batch, 64, 64);
        // The batch has to reach the canvas before the pixel is read, or the reading would miss
        // geometry still waiting in it.
        batch.flush();
        Uint32 pixel = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(canvas.renderer(), &at, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        return static_cast<int>(pixel & 0xFF);  // red byte first
    }

    // Declared before the canvas so that it is destroyed after it.
    SdlSystem sdl{false};
    SdlCanvas canvas;
    fs::path folder;
    AssetCatalog catalog;
    AnimationLibrary animations;
    Engine engine;
};

// A flip, a half turn about the vertical axis and a negative x scale each swap left and right, so
// two of them together cancel out: "flipped and turned" looks as drawn. The turned cases also show
// that a sprite seen from behind is still drawn.
TEST_F(WorldRendererTest, FacingFlipsAndTurnsShowTheRightSide) {
    struct Case {
        const char* what;
        bool flipX;
        Quat rotation;
        Vec3 scale;
        // When darkBottom is set, the left and right sides are not checked and darkLeft has no
        // effect.
        bool darkLeft, darkBottom;
    };
    const Quat none = Quat::identity();
    const Case cases[] = {
        {"as drawn", false, none, {1, 1, 1}, true, false},
        {"flipped", true, none, {1, 1, 1}, false, false},
        {"turned to face left", false, Quat::angleAxis(180, Vec3::up()), {1, 1, 1}, false, false},
        {"flipped and turned", true, Quat::angleAxis(180, Vec3::up()), {1, 1, 1}, true, false},
        {"mirrored by its scale", false, none, {-1, 1, 1}, false, false},
        {"a quarter turn", false, Quat::angleAxis(90, Vec3::forward()), {1, 1, 1}, false, true},
    };
    SceneObject& o = engine.createObject("Sprite");
    auto& s = o.add<SpriteRenderer>();
    s.sprite = "t/half";
    for (const Case& c : cases) {
        s.flipX = c.flipX;
        o.transform().setRotation(c.rotation);
        o.transform().setLocalScale(c.scale);
        // A quarter turn anticlockwise takes the left edge to the bottom. Pixel rows count
        // downwards, so row 40 lies in the lower half and must be dark, and row 24 in the upper
        // half must be light.
        if (c.darkBottom) {
            EXPECT_LT(brightnessAt(32, 40), 64) << c.what;
            EXPECT_GT(brightnessAt(32, 24), 192) << c.what;
        } else {
            // Columns 24 and 40 lie on either side of the sprite's middle at 32. Checking both
            // means a sprite drawn in one flat colour, or not drawn at all, fails.
            EXPECT_EQ(brightnessAt(24, 32) < 64, c.darkLeft) << c.what;
            EXPECT_EQ(brightnessAt(40, 32) < 64, !c.darkLeft) << c.what;
        }
    }
    EXPECT_EQ(brightnessAt(4, 4), 128);  // outside the sprite: the clear colour
}

TEST_F(WorldRendererTest, AWorldGoneWrongDrawsNothingItCannotPlace) {
    // A sprite, a tile and a line over the middle; then the camera or the things go to NaN
    // or 1e38. Nothing that cannot be placed is drawn, and (under the sanitizers) nothing is
    // undefined on the way.
    SceneObject& sprite = engine.createObject("Sprite");
    sprite.add<SpriteRenderer>().sprite = "t/half";
    SceneObject& tiles = engine.createObject("Tiles");
    auto& grid = tiles.add<TileLayer>();
    grid.columns = grid.rows = 1;
    // The single cell holds index 0, the first entry of the sprites list.
    grid.cells = {0};
    grid.sprites = {"t/half"};
    // The grid is moved half a unit left and down so that its cell lies over the middle like the
    // sprite; the loop below keeps the same offset.
    tiles.transform().setPosition({-0.5f, -0.5f, 0});
    SceneObject& line = engine.createObject("Line");
    auto& l = line.add<LineRenderer>();
    l.positions = {{-1, 0, 0}, {1, 0, 0}};
    // Half a unit is 16 pixels, so the line covers about rows 24 to 40 across the picture and
    // stays clear of the corner pixel checked below.
    l.width = 0.5f;
    Transform& camera = engine.findByName("Main Camera")->transform();
    const float nan = std::nanf("");
    const float huge = 1e38f;
    struct Case {
        const char* what;
        Vec3 camera, things;
        bool drawn;
    } cases[] = {
        {"all in place", {0, 0, -10}, {0, 0, 0}, true},
        {"camera at NaN", {nan, 0, -10}, {0, 0, 0}, false},
        {"camera at 1e38", {huge, huge, -10}, {0, 0, 0}, false},
        {"things at NaN", {0, 0, -10}, {nan, nan, 0}, false},
        {"things at 1e38", {0, 0, -10}, {huge, -huge, 0}, false},
        {"camera and things at 1e38", {huge, 0, -10}, {huge, 0, 0}, false},
    };
    for (const Case& c : cases) {
        camera.setPosition(c.camera);
        sprite.transform().setPosition(c.things);
        tiles.transform().setPosition(c.things + Vec3{-0.5f, -0.5f, 0});
        // The line is moved through its points while its object stays put, so bad numbers reach
        // the renderer from the points as well as from transforms.
        l.positions = {c.things + Vec3{-1, 0, 0}, c.things + Vec3{1, 0, 0}};
        // Pixel (40, 32) lies under the sprite, the tile and the line, so if any one of them is
        // wrongly drawn there in a grey-expecting case, the reading can change.
        int middle = brightnessAt(40, 32);
        if (c.drawn) {
            EXPECT_NE(middle, 128) << c.what;
        } else {
            // At 1e38 a float cannot tell the camera from the things beside it; the only
            // promise there is that drawing survives.
            if (std::string(c.what) != "camera and things at 1e38") {
                EXPECT_EQ(middle, 128) << c.what;
            }
        }
        // The corner is outside the objects when they are in place, and must stay grey in every
        // case, the last one included: a misplaced shape stretched over the picture would show
        // here.
        EXPECT_EQ(brightnessAt(4, 4), 128) << c.what;
    }
}

}  // namespace
}  // namespace wildhop
