/*
 * Turns a parsed song into samples: each note is rendered on its own by the synth, added into one
 * shared buffer from its start position, and the sum is scaled by the song's volume at the end.
 */
#include <cmath>

#include "Song.h"

namespace wildhop::assetc {

std::vector<float> renderSong(const Song& song) {
    // At 120 beats per minute this is 60 / (120 * 960) * 22050 = 11.484375. It stays fractional so
    // that rounding happens once per position and cannot build up along the song.
    double samplesPerTick = 60.0 / (song.tempo * kTicksPerBeat) * kSampleRate;
    auto loopLength = static_cast<size_t>(std::llround(song.length * samplesPerTick));
    std::vector<float> mix(loopLength, 0.0f);
    if (loopLength == 0) {
        return mix;
    }
    for (const SongChannel& channel : song.channels) {
        const Voice& voice = song.instruments.at(channel.instrument).voice;
        for (const SongNote& note : channel.notes) {
            double frequency = noteFrequency(note.note);
            double gate = static_cast<double>(note.length) * samplesPerTick / kSampleRate;
            std::vector<float> samples = renderNote(voice, {{0, frequency, frequency}}, gate);
            auto start = static_cast<size_t>(std::llround(note.start * samplesPerTick));
            if (!song.loop && start + samples.size() > mix.size()) {
                mix.resize(start + samples.size(), 0.0f);
            }
            for (size_t i = 0; i < samples.size(); ++i) {
                size_t at = start + i;
                if (song.loop) {
                    // A remainder, since a tail longer than the loop wraps more than once.
                    at %= loopLength;
                }
                mix[at] += samples[i];
            }
        }
    }
    for (float& sample : mix) {
        sample = static_cast<float>(sample * song.volume);
    }
    return mix;
}

}  // namespace wildhop::assetc
