/*
 * Notes sound requests as events and keeps a playing and a muted flag per source, which state
 * creates on first use and the events draw on.
 */
#include "platform/audio/AudioOutput.h"

namespace wildhop {

// The reference lasts only until another source is added, as push_back may move the vector.
RecordingAudio::SourceState& RecordingAudio::state(uint32_t source) {
    for (auto& s : sources_) {
        if (s.source == source) {
            return s;
        }
    }
    sources_.push_back({source});
    return sources_.back();
}

void RecordingAudio::record(Event e) {
    // With 4096 events stored the oldest 2048 go, so 2049 remain after the push.
    if (events_.size() >= kMaxEvents) {
        // Keep the newer half: a long headless run records in flat memory.
        events_.erase(events_.begin(),
                      events_.begin() + static_cast<std::ptrdiff_t>(kMaxEvents / 2));
    }
    events_.push_back(std::move(e));
}

void RecordingAudio::play(uint32_t source, const std::string& clip, bool, float) {
    SourceState& s = state(source);
    // No time passes here, so the flag stays set until stop, even for a clip that does not loop.
    s.playing = true;
    record({source, "play", clip, s.muted});
}

void RecordingAudio::playOneShot(uint32_t source, const std::string& clip, float) {
    record({source, "oneshot", clip, state(source).muted});
}

void RecordingAudio::stop(uint32_t source) {
    SourceState& s = state(source);
    s.playing = false;
    record({source, "stop", "", s.muted});
}

void RecordingAudio::setMuted(uint32_t source, bool muted) {
    SourceState& s = state(source);
    s.muted = muted;
    record({source, muted ? "mute" : "unmute", "", muted});
}

bool RecordingAudio::isPlaying(uint32_t source) const {
    for (const auto& s : sources_) {
        if (s.source == source) {
            return s.playing;
        }
    }
    return false;
}

}  // namespace wildhop
