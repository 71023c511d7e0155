#pragma once

#include <string>

namespace wildhop {

/// SDL and its libraries, started once per process and shut down with this object. Video
/// is optional: without a display the rest still starts (offscreen drawing, silent sound).
class SdlSystem {
public:
    /// Starts SDL; `withVideo` asks for the window system too.
    explicit SdlSystem(bool withVideo);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    /// A display is there and windows can be opened.
    bool hasVideo() const { return video_; }
    /// Why there is no video, in a few words ("" when there is).
    const std::string& videoProblem() const { return videoProblem_; }
    bool hasAudio() const { return audio_; }
    bool hasFonts() const { return ttf_; }

private:
    bool started_ = false;
    bool video_ = false;
    bool audio_ = false;
    bool ttf_ = false;
    std::string videoProblem_;
};

}  // namespace wildhop
