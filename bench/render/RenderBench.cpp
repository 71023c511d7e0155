// One drawn frame of 5,000 sprites through the real renderer: gathering, sorting by layer
// and order, batching into SDL_RenderGeometry, and presenting to a window. Needs a display
// (Xvfb will do); without one it says so and skips. Arguments: the renderer (0: the best
// there is, 1: software) and the sprites' size on screen in pixels (72: a game-sized tile at
// 720p, whose cost is mostly filling pixels; 4: almost only the cost of submitting them).

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/WorldRenderer.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 5000;
constexpr int kSheetSprites = 4;
constexpr int kSide = 16;

// An atlas of four coloured 16 x 16 sprites, written as the asset compiler would.
fs::path writeAtlas() {
    fs::path folder = fs::temp_directory_path() / "wildhop-bench-render";
    fs::create_directories(folder);
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, kSide * kSheetSprites, kSide, 32,
                                                    SDL_PIXELFORMAT_RGBA32));
    std::string sprites;
    for (int i = 0; i < kSheetSprites; ++i) {
        SDL_Rect r{i * kSide, 0, kSide, kSide};
        SDL_FillRect(image.get(), &r, SDL_MapRGBA(image->format, 60 * i, 255 - 60 * i, 128, 255));
        sprites += (i ? "," : "") + std::string("\"bench/s") + std::to_string(i) +
                   "\": {\"x\": " + std::to_string(i * kSide) +
                   ", \"y\": 0, \"w\": 16, \"h\": 16, \"pivotX\": 0.5, \"pivotY\": 0.5, "
                   "\"pixelsPerUnit\": 16}";
    }
    IMG_SavePNG(image.get(), (folder / "atlas.png").string().c_str());
    std::ofstream(folder / "atlas.json") << "{\"width\": " << kSide * kSheetSprites
                                         << ", \"height\": 16, \"pixelsPerUnit\": 16, "
                                            "\"sprites\": {"
                                         << sprites << "}}";
    std::ofstream(folder / "sounds.json") << "{}";
    return folder;
}

void BM_DrawSprites(benchmark::State& state) {
    static std::optional<SdlSystem> sdl;
    if (!sdl) {
        sdl.emplace(true);
    }
    if (!sdl->hasVideo()) {
        state.SkipWithError(
            ("no display (" + sdl->videoProblem() + "); run under xvfb-run to measure drawing")
                .c_str());
        return;
    }
    bool software = state.range(0) == 1;
    float scale = static_cast<float>(state.range(1)) / 72.0f;  // 16 px at 16 per unit = 72 px
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "");
    SdlCanvas::Options options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;  // measure the drawing, not the display's refresh
    std::string error;
    SdlCanvas canvas = SdlCanvas::open(options, error);
    if (!canvas.isOpen()) {
        state.SkipWithError(error.c_str());
        return;
    }
    AssetCatalog catalog;
    if (!catalog.load(writeAtlas())) {
        state.SkipWithError(catalog.error().c_str());
        return;
    }
    SpriteAtlas atlas(canvas.renderer(), catalog);
    AnimationLibrary animations;
    WorldRenderer world(atlas, animations, {"Default", "Ground", "Player", "Control"});
    GeometryBatch batch(canvas.renderer());

    Engine engine;
    engine.createObject("Main Camera").add<Camera>().orthographicSize = 5;
    Random random;
    random.reseed(7);
    const char* layers[] = {"Default", "Ground", "Player", "Control"};
    for (int i = 0; i < kSprites; ++i) {
        SceneObject& o = engine.createObject("Sprite");
        o.transform().setPosition({random.range(-8.8f, 8.8f), random.range(-5.0f, 5.0f)});
        o.transform().setLocalScale({scale, scale, 1});
        auto& s = o.add<SpriteRenderer>();
        s.sprite = "bench/s" + std::to_string(i % kSheetSprites);
        s.sortingLayer = layers[random.range(0, 4)];
        s.sortingOrder = random.range(-3, 4);
        s.flipX = i % 2 == 0;
    }
    engine.runFrame();

    SDL_Renderer* r = canvas.renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 115, 190, 240, 255);
        SDL_RenderClear(r);
        batch.resetStats();
        world.draw(engine, batch, 1280, 720);
        batch.flush();
        SDL_RenderPresent(r);
    }
    state.SetLabel(canvas.rendererName());
    state.counters["draw_calls"] = batch.drawCalls();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_DrawSprites)
    ->ArgsProduct({{0, 1}, {72, 4}})
    ->ArgNames({"software", "pixels"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace wildhop
