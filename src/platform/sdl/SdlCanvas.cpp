/*
 * Opens a drawing surface, either a window or an offscreen picture, and offers its sizes,
 * presentation and screenshots. open decides which of window_ and target_ exists, and the other
 * methods follow from that: without a window, fullscreen and present do nothing and the window
 * size is the output size. Failures are reported as text rather than thrown.
 */
#include "platform/sdl/SdlCanvas.h"

#include <SDL_image.h>

namespace wildhop {

// On failure the returned canvas has no renderer and error says why; on success error is left as
// it was.
SdlCanvas SdlCanvas::open(const Options& options, std::string& error) {
    SdlCanvas c;
    if (options.offscreen) {
        c.target_.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                       SDL_PIXELFORMAT_RGBA32));
        if (!c.target_) {
            error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
            return c;
        }
        // The software renderer draws into target_'s pixels, so the canvas keeps hold of both.
        c.renderer_.reset(SDL_CreateSoftwareRenderer(c.target_.get()));
        c.software_ = true;
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
        c.window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                         flags));
        if (!c.window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return c;
        }
        Uint32 accelerated =
            SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        c.renderer_.reset(SDL_CreateRenderer(c.window_.get(), -1, accelerated));
        // Falls back to software drawing when no accelerated renderer can be made; vsync is not
        // requested on this path.
        if (!c.renderer_) {
            c.renderer_.reset(SDL_CreateRenderer(c.window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (!c.renderer_) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return c;
    }
    SDL_RendererInfo info;
    // The driver may not grant what was asked, so vsync_ and software_ are taken from the renderer
    // itself. Offscreen, software_ stays true whatever it reports.
    if (SDL_GetRendererInfo(c.renderer_.get(), &info) == 0) {
        c.vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        c.software_ = c.software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Lets the alpha of untextured shapes take effect; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(c.renderer_.get(), SDL_BLENDMODE_BLEND);
    return c;
}

void SdlCanvas::outputSize(int& width, int& height) const {
    // Zeroed first, so a canvas without a renderer reports 0 by 0.
    width = height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    }
}

void SdlCanvas::windowSize(int& width, int& height) const {
    if (window_) {
        // Window units, not pixels: on a high-DPI display an 800 by 600 window can have a 1600 by
        // 1200 output.
        SDL_GetWindowSize(window_.get(), &width, &height);
    } else {
        outputSize(width, height);
    }
}

std::string SdlCanvas::rendererName() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name) {
        return info.name;
    }
    return "none";
}

void SdlCanvas::toggleFullscreen() {
    if (!window_) {
        return;
    }
    // The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen counts as
    // on and is switched off.
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlCanvas::present() {
    if (renderer_ && window_) {
        SDL_RenderPresent(renderer_.get());
    }
}

// Returns an empty string on success, else the error. Call it after drawing and before present,
// because the back buffer's content is not dependable once presented.
std::string SdlCanvas::savePng(const std::string& path) const {
    int w = 0, h = 0;
    outputSize(w, h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) {
        return std::string("cannot make the screenshot picture: ") + SDL_GetError();
    }
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                             shot->pitch) != 0) {
        return std::string("cannot read the frame back: ") + SDL_GetError();
    }
    // The picture is opaque whatever alpha the frame buffer kept.
    auto* px = static_cast<Uint8*>(shot->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // RGBA32 puts alpha in the fourth byte on any byte order. Rows advance by pitch, since
            // they may be padded beyond w * 4 bytes.
            px[y * shot->pitch + x * 4 + 3] = 255;
        }
    }
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        return "cannot write " + path + ": " + IMG_GetError();
    }
    return "";
}

}  // namespace wildhop
