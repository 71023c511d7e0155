#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlInput.h"
#include "platform/ui/UiTouchInput.h"

namespace wildhop {

class AssetCatalog;
class ContentLibrary;
class Engine;
class GeometryBatch;
class SpriteAtlas;
class TextCache;
class UiRenderer;
class WorldRenderer;

/// The game on the desktop (and later a phone): a window, drawing, input and sound on SDL
/// around an Engine. Frame time is real time, held to FramePacer's limit; a screenshot run
/// uses a fixed 1/60 s per frame instead, so its picture is the same every time.
class SdlFrontEnd {
public:
    /// What to run and how to show it.
    struct Options {
        int frames = -1;         // -1: until the window closes
        std::string screenshot;  // PNG of the last frame, when set
        int width = 1280;        // window size in screen points
        int height = 720;
        bool offscreen = false;             // no display: draw into memory (screenshots only)
        std::filesystem::path assetFolder;  // for the font
        std::string notice;  // one line shown at the top for the first seconds (empty: none)
    };

    /// Everything given must outlive the front-end; the engine is handed back on destruction.
    SdlFrontEnd(Engine& engine, const ContentLibrary& content, const AssetCatalog& assets,
                Options options);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    /// Opens the canvas and takes over the engine's input, drawing and sound. False (and
    /// `error`) when no canvas can be made.
    bool open(std::string& error);
    /// Runs the frames; "" or what went wrong (a screenshot that could not be written).
    std::string run();

private:
    void feed(Engine& engine);
    void draw(Engine& engine);
    void drawNotice(int width, int height);

    Engine& engine_;
    const ContentLibrary& content_;
    const AssetCatalog& assets_;
    Options options_;
    SdlCanvas canvas_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<GeometryBatch> batch_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<UiRenderer> ui_;
    SdlInput input_;
    UiTouchInput touches_;
    int frame_ = 0;
    int noticeFrames_ = 0;  // frames the notice has been shown
    bool lastFrame_ = false;
    std::string shotError_;
    bool shotTaken_ = false;
    bool attached_ = false;
};

}  // namespace wildhop
