#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wildhop {

/// Where sound goes: the mixer on the desktop, a recorder in tests. Sources are numbered
/// by the AudioSource components that use them.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Starts `clip` on `source` from its beginning, replacing what the source played.
    virtual void play(uint32_t source, const std::string& clip, bool loop, float volume) = 0;
    /// Plays `clip` once on `source`, over whatever already plays there.
    virtual void playOneShot(uint32_t source, const std::string& clip, float volume) = 0;
    virtual void stop(uint32_t source) = 0;
    virtual void setMuted(uint32_t source, bool muted) = 0;
    /// The source's main clip is playing (one-shots do not count).
    virtual bool isPlaying(uint32_t source) const = 0;
};

/// Audio for headless runs: remembers the latest requests (at most kMaxEvents), plays nothing.
class RecordingAudio final : public AudioOutput {
public:
    static constexpr size_t kMaxEvents = 4096;

    struct Event {
        uint32_t source;
        std::string action;  // "play", "oneshot", "stop", "mute", "unmute"
        std::string clip;
        bool muted;  // the source was muted when it happened
    };

    void play(uint32_t source, const std::string& clip, bool loop, float volume) override;
    void playOneShot(uint32_t source, const std::string& clip, float volume) override;
    void stop(uint32_t source) override;
    void setMuted(uint32_t source, bool muted) override;
    bool isPlaying(uint32_t source) const override;

    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    struct SourceState {
        uint32_t source;
        bool playing = false;
        bool muted = false;
    };
    SourceState& state(uint32_t source);
    void record(Event e);
    std::vector<Event> events_;
    std::vector<SourceState> sources_;
};

}  // namespace wildhop
