/*
 * Turns one source line, already split into words, into a change to a Voice. applyVoiceKey takes
 * the first word as the key, notes its line in the caller's KeyLines, then checks the arguments
 * against the range for that key and stores them. A line it rejects is reported to the sink and
 * leaves the voice as it was. Repeats are found through KeyLines alone, so the lines of one voice
 * must share one map, and another voice needs its own.
 */
#include "VoiceKeys.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace wildhop::assetc {

namespace {

constexpr double kMaxEnvelopeSeconds = 10;

std::optional<Wave> waveNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Wave>, 5> kWaves{{
        {"square", Wave::Square},
        {"triangle", Wave::Triangle},
        {"saw", Wave::Saw},
        {"sine", Wave::Sine},
        {"noise", Wave::Noise},
    }};
    for (const auto& [text, wave] : kWaves) {
        if (text == name) {
            return wave;
        }
    }
    return std::nullopt;
}

// Sets `target` from the line's single argument when it is a number in [lo, hi].
void setNumber(const SourceLine& line, double lo, double hi, double& target, ErrorSink& sink) {
    std::string key(line.words.front());
    if (!expectArgs(line, 1, key + " VALUE", sink)) {
        return;
    }
    if (auto value = readNumberArg(line, 1, lo, hi, key, sink)) {
        target = *value;
    }
}

}  // namespace

bool isVoiceKey(std::string_view key) {
    static constexpr std::array<std::string_view, 9> kKeys{
        "wave", "volume", "duty", "attack", "decay", "sustain", "release", "vibrato", "arpeggio"};
    return std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end();
}

// True means only that the key was recognised, even when its line was reported, so a caller learns
// of bad values from the sink. The line must hold at least one word.
bool applyVoiceKey(const SourceLine& line, Voice& voice, KeyLines& seen, ErrorSink& sink) {
    std::string_view key = line.words.front();
    if (!isVoiceKey(key)) {
        return false;
    }
    // The key is recorded before its arguments are checked, so a second `volume` is reported even
    // when the first had a bad value.
    if (!seen.emplace(std::string(key), line.number).second) {
        sink.report(line.number, std::string(key) + " is set twice");
        return true;
    }

    Envelope& envelope = voice.envelope;
    if (key == "wave") {
        if (!expectArgs(line, 1, "wave square|triangle|saw|sine|noise", sink)) {
            return true;
        }
        if (std::optional<Wave> wave = waveNamed(line.words[1])) {
            voice.wave = *wave;
        } else {
            sink.report(line.number, "unknown waveform " + inQuotes(line.words[1]) +
                                         " (expected square, triangle, saw, sine or noise)");
        }
    } else if (key == "volume") {
        setNumber(line, 0, 1, voice.volume, sink);
    } else if (key == "duty") {
        setNumber(line, 0.05, 0.95, voice.duty, sink);
    } else if (key == "attack") {
        setNumber(line, 0, kMaxEnvelopeSeconds, envelope.attack, sink);
    } else if (key == "decay") {
        setNumber(line, 0, kMaxEnvelopeSeconds, envelope.decay, sink);
    } else if (key == "sustain") {
        setNumber(line, 0, 1, envelope.sustain, sink);
    } else if (key == "release") {
        setNumber(line, 0, kMaxEnvelopeSeconds, envelope.release, sink);
    } else if (key == "vibrato") {
        if (!expectArgs(line, 2, "vibrato RATE_HZ DEPTH_SEMITONES", sink)) {
            return true;
        }
        auto rate = readNumberArg(line, 1, 0, 50, "vibrato rate", sink);
        auto depth = readNumberArg(line, 2, 0, 12, "vibrato depth", sink);
        // Both values are read before this test, so two bad ones give two reports, and the rate
        // never changes without the depth.
        if (rate && depth) {
            voice.vibratoRate = *rate;
            voice.vibratoDepth = *depth;
        }
    } else {
        // Only `arpeggio` is left here, because isVoiceKey has turned away unknown words. A key
        // added to its list needs a branch above, or it would be read as an arpeggio.
        constexpr size_t kMaxSteps = 16;
        // The words include the key and the rate: one offset makes 3 words, 16 offsets make 18.
        if (line.words.size() < 3 || line.words.size() > kMaxSteps + 2) {
            sink.report(line.number,
                        "arpeggio: expected `arpeggio STEPS_PER_SECOND OFFSET...` "
                        "with 1 to 16 semitone offsets");
            return true;
        }
        auto rate = readNumberArg(line, 1, 1, 100, "arpeggio rate", sink);
        std::vector<double> offsets;
        for (size_t i = 2; i < line.words.size(); ++i) {
            if (auto offset = readNumberArg(line, i, -48, 48, "arpeggio offset", sink)) {
                offsets.push_back(*offset);
            }
        }
        // A bad offset is missing from the list, so the sizes differ: `arpeggio 20 0 x` has 4
        // words but 1 offset, and 1 + 2 is not 4.
        if (rate && offsets.size() + 2 == line.words.size()) {
            voice.arpeggioRate = *rate;
            voice.arpeggio = std::move(offsets);
        }
    }
    return true;
}

double maxFrequency(Wave wave) {
    return wave == Wave::Noise ? kSampleRate : kSampleRate / 2.0;
}

}  // namespace wildhop::assetc
