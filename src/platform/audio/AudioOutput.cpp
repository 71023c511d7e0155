#include "platform/audio/AudioOutput.h"

namespace wildhop {

RecordingAudio::SourceState& RecordingAudio::state(uint32_t source) {
    for (auto& s : sources_) {
        if (s.source == source) {
            return s;
        }
    }
    sources_.push_back({source});
    return sources_.back();
}

void RecordingAudio::play(uint32_t source, const std::string& clip, bool, float) {
    SourceState& s = state(source);
    s.playing = true;
    events_.push_back({source, "play", clip, s.muted});
}

void RecordingAudio::playOneShot(uint32_t source, const std::string& clip, float) {
    events_.push_back({source, "oneshot", clip, state(source).muted});
}

void RecordingAudio::stop(uint32_t source) {
    SourceState& s = state(source);
    s.playing = false;
    events_.push_back({source, "stop", "", s.muted});
}

void RecordingAudio::setMuted(uint32_t source, bool muted) {
    SourceState& s = state(source);
    s.muted = muted;
    events_.push_back({source, muted ? "mute" : "unmute", "", muted});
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
