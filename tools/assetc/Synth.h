#pragma once

#include <cstdint>
#include <vector>

namespace wildhop::assetc {

/// Every clip is mono at this rate; plenty for chip-style effects and half the size of 44.1 kHz.
inline constexpr int kSampleRate = 22050;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

/// Volume envelope. The level rises 0→1 over `attack`, falls to `sustain` over `decay`, holds
/// while the note is held, then falls to 0 over `release` after it lets go. Seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double release = 0.02;
};

/// One synthesiser voice: an effect or a song's instrument.
struct Voice {
    Wave wave = Wave::Square;
    double volume = 0.5;  // peak level, 0..1 of full scale
    double duty = 0.5;    // square only: the fraction of each cycle spent high
    Envelope envelope;
    double vibratoRate = 0;        // Hz
    double vibratoDepth = 0;       // semitones either way
    double arpeggioRate = 0;       // steps per second
    std::vector<double> arpeggio;  // semitone offsets, cycled
};

/// A stretch of the pitch contour: `seconds` long, gliding evenly in pitch from `from` to `to` Hz.
/// For noise the frequency is the rate at which a new random level is drawn.
struct PitchSegment {
    double seconds = 0;
    double from = 440;
    double to = 440;
};

/// The level of the envelope `t` seconds into a note that is let go at `gate` seconds.
double envelopeLevel(const Envelope& envelope, double t, double gate);

/// Renders one note: held for `gate` seconds, then released, so it lasts gate + release.
/// The pitch follows the segments in turn and stays at the last one's end. Samples in [-1, 1]
/// times the volume; noise always starts from the same seed, so renders repeat exactly.
std::vector<float> renderNote(const Voice& voice, const std::vector<PitchSegment>& pitch,
                              double gate);

/// Whole samples in `seconds` at kSampleRate, rounded to nearest.
int64_t samplesFor(double seconds);

/// Frequency in Hz of a MIDI-style note number (69 = A4 = 440 Hz).
double noteFrequency(int note);

}  // namespace wildhop::assetc
