#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Synth.h"
#include "TextSource.h"

namespace wildhop::assetc {

/// Lines where each key was first set, for checks that involve two keys.
using KeyLines = std::map<std::string, int, std::less<>>;

/// Applies one voice line (wave, volume, duty, attack, decay, sustain, release, vibrato,
/// arpeggio) shared by `.sfx` files and song instruments. Returns false when the first word
/// is not a voice key; bad values and repeated keys are reported.
bool applyVoiceKey(const SourceLine& line, Voice& voice, KeyLines& seen, ErrorSink& sink);

/// True for the keys that applyVoiceKey takes.
bool isVoiceKey(std::string_view key);

/// Highest frequency a voice may play: tones stop at half the sample rate, noise may go to it.
double maxFrequency(Wave wave);

}  // namespace wildhop::assetc
