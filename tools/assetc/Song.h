#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SourceError.h"
#include "Synth.h"

namespace wildhop::assetc {

/// Note lengths are kept in whole ticks so that repeats and channel ends add up exactly.
/// 960 divides by 2, 3, 4, 5, 6, 8, 12, 16, 32 and 64.
inline constexpr int64_t kTicksPerBeat = 960;

/// Longest song in seconds, repeats included.
inline constexpr double kMaxSongSeconds = 180;

struct SongNote {
    int64_t start = 0;   // ticks from the start of the song
    int64_t length = 0;  // ticks the note is held; its release rings on after
    int note = 69;       // 69 = A4
};

struct SongInstrument {
    std::string name;
    Voice voice;
};

struct SongChannel {
    std::string name;
    size_t instrument = 0;  // index into Song::instruments
    std::vector<SongNote> notes;
    int64_t length = 0;  // ticks, rests included
    int line = 0;
};

/// A parsed `.song` file, repeats already expanded.
struct Song {
    double tempo = 120;  // beats per minute
    double volume = 1;   // master level
    bool loop = true;
    int firstLine = 1;  // where mix problems are reported
    std::vector<SongInstrument> instruments;
    std::vector<SongChannel> channels;
    int64_t length = 0;  // ticks
};

/// Parses a `.song` source (format in docs/assets.md); problems go to `errors`.
Song parseSong(std::string_view text, const std::string& file, SourceErrors& errors);

/// Mixes every channel. A looping song is exactly its length and release tails that run past
/// the end come back in at the start, so the loop has no seam; a song that does not loop ends
/// when its last tail does. Not clipped: the caller checks the peak.
std::vector<float> renderSong(const Song& song);

}  // namespace wildhop::assetc
