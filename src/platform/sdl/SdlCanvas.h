#pragma once

#include <string>

#include "platform/sdl/SdlHandles.h"

namespace wildhop {

/// Where frames are drawn: a resizable, high-DPI window with a vsync renderer (the software
/// renderer when no accelerated one is available), or an offscreen picture in memory when
/// there is no display.
class SdlCanvas {
public:
    /// How to open it.
    struct Options {
        std::string title = "Wildhop";
        int width = 1280;  // window size in screen points (pixels when offscreen)
        int height = 720;
        bool offscreen = false;  // draw into memory with the software renderer
        bool vsync = true;
        bool hidden = false;
    };

    /// Opens the canvas; on failure it is not open and `error` says why.
    static SdlCanvas open(const Options& options, std::string& error);
    /// A canvas that is not open.
    SdlCanvas() = default;

    /// Frames can be drawn.
    bool isOpen() const { return renderer_ != nullptr; }
    /// Owned by the canvas.
    SDL_Renderer* renderer() const { return renderer_.get(); }
    /// Null when offscreen.
    SDL_Window* window() const { return window_.get(); }
    /// Drawable size in pixels (more than the window's size on a high-DPI screen).
    void outputSize(int& width, int& height) const;
    /// Window size in screen points (the output size when offscreen).
    void windowSize(int& width, int& height) const;
    /// Presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    /// Drawing runs on the CPU.
    bool software() const { return software_; }
    /// The renderer's name ("opengl", "software", ...).
    std::string rendererName() const;

    /// Between a window and the whole desktop (F11).
    void toggleFullscreen();
    /// Shows the frame (a no-op offscreen).
    void present();
    /// Writes what was drawn since the last present as a PNG; "" or what went wrong.
    std::string savePng(const std::string& path) const;

private:
    WindowPtr window_;
    SurfacePtr target_;  // the offscreen picture
    RendererPtr renderer_;
    bool vsync_ = false;
    bool software_ = false;
};

}  // namespace wildhop
