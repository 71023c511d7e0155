/*
 * Renders single notes as samples. For each sample, renderNote works out the time, reads the pitch
 * from the contour, bends it by vibrato and arpeggio, takes a wave or noise value, and scales that
 * by the volume and the envelope. Phase and noise state are local to one call, so notes do not
 * affect each other.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wildhop::assetc {

namespace {

// A fixed seed: the same source must give the same bytes on every build.
constexpr uint32_t kNoiseSeed = 0x9e3779b9u;

// Steps the generator in place. The state must not be zero, since zero maps to itself; from a
// nonzero seed it never gets there.
uint32_t xorshift(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The pitch of the contour at `t`, from the segment that covers it.
double contourAt(const std::vector<PitchSegment>& pitch, double t) {
    for (const PitchSegment& segment : pitch) {
        if (t < segment.seconds) {
            if (segment.from == segment.to) {
                return segment.from;  // held notes, the common case: no pow per sample
            }
            double along = segment.seconds > 0 ? t / segment.seconds : 1;
            // Interpolates the ratio, not the difference, so halfway from 220 to 880 Hz is 440, an
            // octave from either end.
            return segment.from * std::pow(segment.to / segment.from, along);
        }
        t -= segment.seconds;
    }
    return pitch.empty() ? 440 : pitch.back().to;
}

// phase is the position within a cycle, from 0 up to but not including 1. The triangle starts at
// its peak: 0 gives 1, 0.25 gives 0 and 0.5 gives -1. Noise has no value here because renderNote
// draws it itself.
double oscillator(Wave wave, double phase, double duty) {
    switch (wave) {
        case Wave::Square:
            return phase < duty ? 1.0 : -1.0;
        case Wave::Triangle:
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Noise:
            break;
    }
    return 0;
}

}  // namespace

// held gives the level as if the note were never let go, and a zero attack or decay skips its
// branch, so nothing divides by zero. The release starts from held(gate), so a note let go during
// its attack falls from the level it had reached. With attack 0.1, gate 0.05 and release 0.2, the
// level is 0.5 at 0.05 s and 0.25 at 0.15 s.
double envelopeLevel(const Envelope& envelope, double t, double gate) {
    auto held = [&](double at) {
        if (at < envelope.attack) {
            return at / envelope.attack;
        }
        at -= envelope.attack;
        if (at < envelope.decay) {
            return 1 - (1 - envelope.sustain) * at / envelope.decay;
        }
        return envelope.sustain;
    };
    if (t < 0) {
        return 0;
    }
    if (t < gate) {
        return held(t);
    }
    if (envelope.release <= 0) {
        return 0;
    }
    return held(gate) * std::max(0.0, 1 - (t - gate) / envelope.release);
}

std::vector<float> renderNote(const Voice& voice, const std::vector<PitchSegment>& pitch,
                              double gate) {
    gate = std::max(0.0, gate);
    int64_t count = samplesFor(gate + voice.envelope.release);
    std::vector<float> out(static_cast<size_t>(count));
    double phase = 0;
    uint32_t noiseState = kNoiseSeed;
    double noiseLevel = 0;
    for (int64_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double semitones = 0;
        if (voice.vibratoDepth > 0) {
            semitones +=
                voice.vibratoDepth * std::sin(2 * std::numbers::pi * voice.vibratoRate * t);
        }
        if (!voice.arpeggio.empty() && voice.arpeggioRate > 0) {
            // With three offsets at 10 steps per second, t = 0.35 gives step 3, which wraps back
            // to the first offset.
            auto step = static_cast<size_t>(t * voice.arpeggioRate) % voice.arpeggio.size();
            semitones += voice.arpeggio[step];
        }
        double frequency = contourAt(pitch, t);
        if (semitones != 0) {
            frequency *= std::exp2(semitones / 12);
        }

        double sample = 0;
        if (voice.wave == Wave::Noise) {
            // A new random level each time the phase wraps: the classic pitched chip noise.
            if (i == 0 || phase + frequency / kSampleRate >= 1) {
                // Dividing by half the 32-bit range gives 0 to 2, and taking off 1 centres the
                // level on zero.
                noiseLevel = static_cast<double>(xorshift(noiseState)) / 2147483647.5 - 1;
            }
            sample = noiseLevel;
        } else {
            sample = oscillator(voice.wave, phase, voice.duty);
        }
        // Phase is added up step by step rather than computed from t, so a changing frequency does
        // not make the wave jump. Keeping just the fraction holds it in the range oscillator
        // expects.
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);

        sample *= voice.volume * envelopeLevel(voice.envelope, t, gate);
        out[static_cast<size_t>(i)] = static_cast<float>(sample);
    }
    return out;
}

int64_t samplesFor(double seconds) {
    return std::llround(std::max(0.0, seconds) * kSampleRate);
}

// Twelve steps double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
double noteFrequency(int note) {
    return 440.0 * std::exp2((note - 69) / 12.0);
}

}  // namespace wildhop::assetc
