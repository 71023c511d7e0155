#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SourceError.h"
#include "Synth.h"

namespace wildhop::assetc {

/// Longest effect in seconds; anything longer is music and belongs in a `.song`.
inline constexpr double kMaxEffectSeconds = 10;

/// A parsed `.sfx` file: one voice played once along a pitch contour.
struct SoundEffect {
    Voice voice;
    double duration = 0;  // seconds, release included
    std::vector<PitchSegment> pitch;
};

/// Parses a `.sfx` source (format in docs/assets.md); problems go to `errors`.
SoundEffect parseSoundEffect(std::string_view text, const std::string& file, SourceErrors& errors);

/// The effect's samples: exactly round(duration × kSampleRate) of them.
std::vector<float> renderSoundEffect(const SoundEffect& effect);

}  // namespace wildhop::assetc
