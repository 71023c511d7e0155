#pragma once

#include <chrono>
#include <map>
#include <set>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/sdl/SdlHandles.h"

namespace wildhop {

class AssetCatalog;

/// Sound through SDL_mixer: every source's main clip (the music, a looping effect) on a
/// mixer channel of its own, one-shots on a shared pool over it, so several effects sound
/// at once over the music. Clips are WAV files found by name in the asset catalog and kept
/// once loaded. With no sound device it plays silently and keeps the same state.
class SdlAudio final : public AudioOutput {
public:
    /// Opens the device if it can; `catalog` must outlive this object.
    explicit SdlAudio(const AssetCatalog& catalog);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(uint32_t source, const std::string& clip, bool loop, float volume) override;
    void playOneShot(uint32_t source, const std::string& clip, float volume) override;
    void stop(uint32_t source) override;
    void setMuted(uint32_t source, bool muted) override;
    bool isPlaying(uint32_t source) const override;

    /// A sound device is open (false: silent).
    bool hasDevice() const { return open_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Source {
        int channel = -1;  // its main clip's channel, or -1
        bool muted = false;
        float volume = 1;
        // Silent mode: when a non-looping main clip would have ended.
        bool silentPlaying = false;
        bool silentLoop = false;
        Clock::time_point silentEnd;
    };
    Mix_Chunk* chunk(const std::string& clip);
    Source& source(uint32_t id);
    int mainChannel(Source& s);
    static int mixVolume(float volume);

    const AssetCatalog& catalog_;
    std::map<std::string, ChunkPtr> chunks_;
    std::set<std::string> missing_;
    std::map<uint32_t, Source> sources_;
    int nextMain_ = 0;
    bool open_ = false;
};

}  // namespace wildhop
