/*
 * Parses the text of one sound effect and renders it to samples. The parser reads every line first
 * and leaves the checks that depend on several lines until after the loop, so the keys may come in
 * any order. Problems are reported and parsing carries on, so the returned effect is meaningful
 * only if the error list did not grow. Rendering splits the duration into a held part and a
 * release.
 */
#include "Sfx.h"

#include <cstdio>

#include "TextSource.h"
#include "VoiceKeys.h"

namespace wildhop::assetc {

namespace {

constexpr double kMinFrequency = 20;

std::string seconds(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g s", value);
    return buffer;
}

// `freq FROM [TO]` and `step SECONDS FROM [TO]` share their frequency words.
bool readGlide(const SourceLine& line, size_t first, PitchSegment& segment, ErrorSink& sink) {
    // `first` is the index of the FROM word: 1 on a freq line, 2 on a step line. Without a TO word
    // the pitch stays level, as `to` starts out equal to `from`. Both are read before giving up,
    // so one bad number does not hide the other.
    auto from = readNumberArg(line, first, kMinFrequency, kSampleRate, "frequency", sink);
    std::optional<double> to = from;
    if (line.words.size() > first + 1) {
        to = readNumberArg(line, first + 1, kMinFrequency, kSampleRate, "frequency", sink);
    }
    if (!from || !to) {
        return false;
    }
    segment.from = *from;
    segment.to = *to;
    return true;
}

}  // namespace

SoundEffect parseSoundEffect(std::string_view text, const std::string& file, SourceErrors& errors) {
    ErrorSink sink(file, errors);
    SoundEffect effect;
    KeyLines seen;
    // Runs parallel to `effect.pitch`, one source line for each segment, so both must grow
    // together; the frequency check at the end uses the same index for both.
    std::vector<int> pitchLines;
    double stepSeconds = 0;

    for (const SourceLine& line : splitLines(text, file, errors)) {
        std::string_view key = line.words.front();
        if (applyVoiceKey(line, effect.voice, seen, sink)) {
            continue;
        }
        if (key == "duration") {
            // The key counts as seen even if its value is bad, so a bad duration is not reported
            // as missing too.
            if (!seen.emplace("duration", line.number).second) {
                sink.report(line.number, "duration is set twice");
            } else if (expectArgs(line, 1, "duration SECONDS", sink)) {
                if (auto value =
                        readNumberArg(line, 1, 0.01, kMaxEffectSeconds, "duration", sink)) {
                    effect.duration = *value;
                }
            }
        } else if (key == "freq") {
            if (!seen.emplace("freq", line.number).second) {
                sink.report(line.number, "freq is set twice (use step lines for a contour)");
            } else if (line.words.size() < 2 || line.words.size() > 3) {
                sink.report(line.number, "freq: expected `freq HZ` or `freq FROM_HZ TO_HZ`");
            } else {
                PitchSegment segment;
                if (readGlide(line, 1, segment, sink)) {
                    // Length filled in once the duration is known.
                    effect.pitch.push_back(segment);
                    pitchLines.push_back(line.number);
                }
            }
        } else if (key == "step") {
            // Only the first step line is kept; it is the one blamed when freq and step are mixed.
            seen.emplace("step", line.number);
            if (line.words.size() < 3 || line.words.size() > 4) {
                sink.report(line.number,
                            "step: expected `step SECONDS HZ` or `step SECONDS FROM_HZ TO_HZ`");
                continue;
            }
            auto length = readNumberArg(line, 1, 0.001, kMaxEffectSeconds, "step length", sink);
            PitchSegment segment;
            // `length` is tested after readGlide() so that mistakes in the frequencies are
            // reported even when the length is bad.
            if (readGlide(line, 2, segment, sink) && length) {
                segment.seconds = *length;
                stepSeconds += *length;
                effect.pitch.push_back(segment);
                pitchLines.push_back(line.number);
            }
        } else {
            sink.report(line.number, "unknown key " + inQuotes(key));
        }
    }

    int end = lastLineNumber(text);
    for (const char* required : {"wave", "duration"}) {
        if (!seen.contains(required)) {
            sink.report(end, std::string("missing `") + required + "`");
        }
    }
    if (!seen.contains("freq") && !seen.contains("step")) {
        sink.report(end, "missing `freq` (or `step` lines)");
    }
    if (seen.contains("freq") && seen.contains("step")) {
        sink.report(seen.find("step")->second, "use either freq or step lines, not both");
    }
    if (seen.contains("freq") && !effect.pitch.empty()) {
        effect.pitch.front().seconds = effect.duration;
    }
    // Three steps of 0.1 add up to slightly more than 0.3 in binary, so the small slack keeps them
    // legal. A duration of zero means none was read, which has its own error.
    if (seen.contains("step") && stepSeconds > effect.duration + 1e-9 && effect.duration > 0) {
        sink.report(pitchLines.empty() ? end : pitchLines.back(),
                    "steps last " + seconds(stepSeconds) + ", longer than the duration " +
                        seconds(effect.duration));
    }
    if (auto release = seen.find("release"); release != seen.end() && effect.duration > 0 &&
                                             effect.voice.envelope.release > effect.duration) {
        sink.report(release->second, "release " + seconds(effect.voice.envelope.release) +
                                         " is longer than the duration " +
                                         seconds(effect.duration));
    }
    // Checked here and not in readGlide(), because the wave line may come after the frequencies.
    double limit = maxFrequency(effect.voice.wave);
    for (size_t i = 0; i < effect.pitch.size(); ++i) {
        if (effect.pitch[i].from > limit || effect.pitch[i].to > limit) {
            sink.report(pitchLines[i], "frequencies above " + std::to_string(int(limit)) +
                                           " Hz only work for noise");
        }
    }
    return effect;
}

std::vector<float> renderSoundEffect(const SoundEffect& effect) {
    // A duration of 0.5 with a release of 0.1 holds the note for 0.4. The clamp keeps the held
    // time from going negative.
    double release = std::min(effect.voice.envelope.release, effect.duration);
    std::vector<float> samples = renderNote(effect.voice, effect.pitch, effect.duration - release);
    // gate + release can round one sample either way; the clip is exactly `duration` long.
    samples.resize(static_cast<size_t>(samplesFor(effect.duration)), 0.0f);
    return samples;
}

}  // namespace wildhop::assetc
