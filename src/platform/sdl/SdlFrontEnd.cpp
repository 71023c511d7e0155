/*
 * Runs the game loop on SDL and joins the engine to the window. open() must succeed before run():
 * it makes the canvas, then the drawing helpers that use its renderer, and last gives the engine
 * one callback for input and one for drawing. run() advances the engine frame by frame and paces
 * the loop, while feed() and draw() do the SDL work behind those callbacks. The two halves share
 * the frame state: run() marks the last frame, draw() saves the screenshot on it, and run()
 * returns the result.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/AnimationSystem.h"
#include "platform/render/Camera.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/FrontEndNote.h"
#include "platform/sdl/GeometryBatch.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTree.h"

namespace wildhop {

namespace {
// Also stands in for the elapsed time of the very first frame, which has no earlier frame to
// measure from.
constexpr float kShotFrameTime = 1.0f / 60.0f;
}

SdlFrontEnd::SdlFrontEnd(Engine& engine, const ContentLibrary& content, const AssetCatalog& assets,
                         Options options)
    : engine_(engine), content_(content), assets_(assets), options_(std::move(options)) {}

SdlFrontEnd::~SdlFrontEnd() {
    // The engine outlives this object; it must not call back into it.
    if (attached_) {
        // attached_ is set only at the end of a successful open(), so a front-end that never
        // opened leaves the engine's callbacks alone.
        engine_.setDrawer(nullptr);
        engine_.setInputFeed(nullptr);
    }
}

bool SdlFrontEnd::open(std::string& error) {
    SdlCanvas::Options c;
    c.width = options_.width;
    c.height = options_.height;
    c.offscreen = options_.offscreen;
    canvas_ = SdlCanvas::open(c, error);
    // Nothing in the engine has been changed yet, so a failed open leaves it as it was.
    if (!canvas_.isOpen()) {
        return false;
    }
    atlas_ = std::make_unique<SpriteAtlas>(canvas_.renderer(), assets_);
    // Missing sprites are not fatal: the game still opens and runs, with a note.
    if (!atlas_->error().empty()) {
        frontEndNote("sprites are not drawn: " + atlas_->error());
    }
    text_ =
        std::make_unique<TextCache>(canvas_.renderer(), TextCache::findFont(options_.assetFolder));
    batch_ = std::make_unique<GeometryBatch>(canvas_.renderer());
    // Both renderers take the atlas, and the UI one the text cache, so those must be made first.
    world_ = std::make_unique<WorldRenderer>(*atlas_, content_.animations(),
                                             content_.settings().sortingLayers);
    ui_ = std::make_unique<UiRenderer>(*atlas_, *text_);

    int w = 0, h = 0;
    canvas_.outputSize(w, h);
    engine_.screen() = {w, h};
    engine_.setAudio(std::make_unique<SdlAudio>(assets_));
    if (!options_.offscreen && options_.screenshot.empty()) {
        // A screenshot run never leaves the game for a browser.
        engine_.app().setOpener(
            [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    }
    // The earlier feed is copied into the new callback, because setInputFeed() replaces it.
    // touches_ is updated last so that it sees both the real and the scripted input of this frame.
    InputFeed previous = engine_.inputFeed();
    engine_.setInputFeed([this, previous](Engine& e) {
        feed(e);
        if (previous) {
            previous(e);  // scripted input plays on top of the real one
        }
        touches_.update(e);
    });
    engine_.setDrawer([this](Engine& e) { draw(e); });
    attached_ = true;
    return true;
}

// The size is read again each frame because the window can be resized or go fullscreen.
void SdlFrontEnd::feed(Engine& engine) {
    int w = 0, h = 0;
    canvas_.outputSize(w, h);
    engine.screen() = {w, h};
    input_.pump(engine, canvas_);
}

void SdlFrontEnd::draw(Engine& engine) {
    updateAnimators(engine, content_.animations(), engine.time().deltaTime());
    int w = 0, h = 0;
    canvas_.outputSize(w, h);
    SDL_Renderer* r = canvas_.renderer();
    Camera* camera = engine.mainCamera();
    // Without a main camera the frame is cleared to the colour of a default Camera.
    SDL_Color sky = toSdlColor(camera ? camera->backgroundColor : Camera().backgroundColor);
    SDL_SetRenderDrawColor(r, sky.r, sky.g, sky.b, 255);
    SDL_RenderClear(r);

    world_->draw(engine, *batch_, w, h);
    Screen screen{w, h};
    ui_->draw(collectUi(engine, screen), uiScale(screen), h, *batch_, &touches_);
    // The notice is drawn with direct SDL calls, not through the batch, so the batch is flushed
    // first to keep the notice on top.
    batch_->flush();
    drawNotice(w, h);

    if (lastFrame_ && !options_.screenshot.empty()) {
        // Saved before present(), after which the renderer's contents can no longer be relied on.
        // The notice is in the picture if it is still showing.
        shotError_ = canvas_.savePng(options_.screenshot);
        shotTaken_ = true;
    }
    canvas_.present();
    // Comes last, since it may destroy text textures that this frame's drawing used.
    text_->endFrame();
}

// A small dark box with light text at the top centre, above everything the game draws, for
// the first seconds of the run; it fades out so that it never hides a title or a counter for
// good (the same line is on stderr).
void SdlFrontEnd::drawNotice(int width, int height) {
    // Counted in frames, not seconds: 360 frames are 6 s at 60 frames per second.
    constexpr int kShownFrames = 6 * 60;
    constexpr int kFadeFrames = 60;
    if (options_.notice.empty() || noticeFrames_ >= kShownFrames) {
        return;
    }
    ++noticeFrames_;
    // Stays at 1 up to frame 300, then falls evenly: frame 330 gives 30 / 60 = 0.5, frame 360
    // gives 0.
    const float fade = std::min(
        1.0f, static_cast<float>(kShownFrames - noticeFrames_) / static_cast<float>(kFadeFrames));
    // Scales with the shorter side: 1280 x 720 gives 720 / 40 = 18 pixels, and anything under 480
    // gets the minimum of 12.
    const int pixelSize = std::max(12, std::min(width, height) / 40);
    TextCache::Line line = text_->get(options_.notice, pixelSize, width / 2);
    if (line.texture == nullptr) {
        return;
    }
    SDL_Renderer* r = canvas_.renderer();
    const int pad = pixelSize / 2;
    const SDL_Rect box{(width - line.width) / 2 - pad, pad, line.width + 2 * pad,
                       line.height + 2 * pad};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 20, 20, 28, static_cast<Uint8>(220 * fade));
    SDL_RenderFillRect(r, &box);
    const SDL_Rect text{box.x + pad, box.y + pad, line.width, line.height};
    SDL_SetTextureColorMod(line.texture, 255, 226, 140);
    SDL_SetTextureAlphaMod(line.texture, static_cast<Uint8>(255 * fade));
    SDL_RenderCopy(r, line.texture, nullptr, &text);
    // The texture belongs to the cache and is handed out again for the same text, size and wrap
    // width, so the fade must not stay on it.
    SDL_SetTextureAlphaMod(line.texture, 255);
}

std::string SdlFrontEnd::run() {
    bool fixed = !options_.screenshot.empty();
    Uint64 last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (frame_ = 0; options_.frames < 0 || frame_ < options_.frames; ++frame_) {
        // Set before runFrame() because draw() reads it. An endless run (-1) has no last frame, so
        // it saves no screenshot.
        lastFrame_ = options_.frames > 0 && frame_ == options_.frames - 1;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = frame_ == 0 ? kShotFrameTime : (now - last) * tick;
        last = now;
        engine_.runFrame(fixed ? kShotFrameTime : FramePacer::frameTime(elapsed));
        if (input_.quitRequested() || engine_.app().quitRequested()) {
            break;
        }
        if (!fixed) {
            // A minimised window may not be held back by vsync, so the loop sleeps for itself
            // then, as it does without vsync. Offscreen there is no window to ask.
            bool minimised = canvas_.window() &&
                             (SDL_GetWindowFlags(canvas_.window()) & SDL_WINDOW_MINIMIZED) != 0;
            double spent = (SDL_GetPerformanceCounter() - now) * tick;
            double idle = canvas_.vsync() && !minimised ? 0 : FramePacer::idleTime(spent);
            if (idle > 0) {
                // SDL_Delay takes whole milliseconds, so the rest is cut off: 0.0085 s sleeps 8
                // ms.
                SDL_Delay(static_cast<Uint32>(idle * 1000));
            }
        }
    }
    if (!options_.screenshot.empty() && !shotTaken_) {
        return "the window closed before the last frame; no screenshot written";
    }
    return shotError_;
}

}  // namespace wildhop
