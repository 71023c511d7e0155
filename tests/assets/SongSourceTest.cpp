/*
 * Tests parseSong, which turns the text of a song into channels of notes timed in ticks, or into
 * errors that carry a line number. The first tests parse good songs and compare start, length and
 * pitch, covering lengths carried from note to note, nested repeats and channels that share an
 * instrument. The last runs a table of broken songs and expects a single error from each, on the
 * right line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Song.h"

namespace wildhop::assetc {
namespace {

// Expected times are written as fractions of a beat, so they hold for any tick count that divides
// evenly by 4, the finest fraction used in the good songs.
constexpr int64_t kBeat = kTicksPerBeat;

Song parse(const std::string& text, SourceErrors& errors) {
    return parseSong(text, "tune.song", errors);
}

// Put in front of many sources, so its two lines count in the error lines expected below.
const std::string kInstrument = "instrument lead\nwave square\n";  // lines 1 and 2

// Start and length are in ticks. The note is a MIDI number, 12 × (octave + 1) plus the semitone
// above C: A4 is 12 × 5 + 9 = 69.
struct Expected {
    int64_t start;
    int64_t length;
    int note;
};

// Compares in playing order; the count is checked first so that the loop cannot index past the end
// of the notes.
void expectNotes(const SongChannel& channel, const std::vector<Expected>& expected) {
    ASSERT_EQ(channel.notes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(channel.notes[i].start, expected[i].start);
        EXPECT_EQ(channel.notes[i].length, expected[i].length);
        EXPECT_EQ(channel.notes[i].note, expected[i].note);
    }
}

TEST(AssetSongSource, NotesTakeTheLastWrittenLengthAndRestsLeaveGaps) {
    SourceErrors errors;
    Song song = parse("tempo 150\nloop no\nvolume 0.5\n" + kInstrument +
                          "channel a lead\n"
                          "A4 C5:1/2 C#5 r:3/2 Bb3\n"  // Bb3 keeps the 3/2 of the rest
                          "C0:2 B8:1/4\n",
                      errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    EXPECT_DOUBLE_EQ(song.tempo, 150);
    EXPECT_FALSE(song.loop);
    EXPECT_DOUBLE_EQ(song.volume, 0.5);
    ASSERT_EQ(song.channels.size(), 1u);
    // A4 has no length and gets one beat. C5 takes beats 1 to 1.5 and C#5 keeps its half beat,
    // ending at 2. The rest of 3/2 moves the time to 3.5 without adding a note, and Bb3 then lasts
    // until 5. C0 runs from 5 to 7, and B8 ends the song at 7.25.
    expectNotes(song.channels[0], {{0, kBeat, 69},
                                   {kBeat, kBeat / 2, 72},
                                   {3 * kBeat / 2, kBeat / 2, 73},
                                   {7 * kBeat / 2, 3 * kBeat / 2, 58},
                                   {5 * kBeat, 2 * kBeat, 12},
                                   {7 * kBeat, kBeat / 4, 119}});
    EXPECT_EQ(song.length, 7 * kBeat + kBeat / 4);
}

TEST(AssetSongSource, RepeatsExpandAndNestAcrossLines) {
    SourceErrors errors;
    Song song = parse(kInstrument +
                          "channel a lead\n"
                          "[ C4:1/2 [ D4 ]x2\n"
                          "]x2 E4:1\n",
                      errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    const int64_t h = kBeat / 2;
    // The inner repeat makes one round C4 D4 D4, three half beats, because D4 keeps the length of
    // C4. Two rounds fill six half beats, so E4 starts at 6h and lasts a whole beat.
    expectNotes(song.channels[0], {{0, h, 60},
                                   {h, h, 62},
                                   {2 * h, h, 62},
                                   {3 * h, h, 60},
                                   {4 * h, h, 62},
                                   {5 * h, h, 62},
                                   {6 * h, kBeat, 64}});
    // The source names neither loop nor tempo, so these are the values a song gets by default.
    EXPECT_TRUE(song.loop);
    EXPECT_DOUBLE_EQ(song.tempo, 120);
}

TEST(AssetSongSource, ChannelsShareInstrumentsAndEndTogether) {
    SourceErrors errors;
    Song song = parse(kInstrument +
                          "instrument low\nwave triangle\nvolume 0.3\n"
                          "channel top lead\nC5:2 D5\n"
                          "channel bottom low\nC3:4\n"
                          "channel echo lead\nr:1 C5:3\n",
                      errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    // Instruments are stored in the order they are defined, and a channel refers to its own by
    // index, so `top` and `echo` both hold 0.
    ASSERT_EQ(song.instruments.size(), 2u);
    EXPECT_EQ(song.instruments[1].voice.wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(song.instruments[1].voice.volume, 0.3);
    ASSERT_EQ(song.channels.size(), 3u);
    EXPECT_EQ(song.channels[0].instrument, 0u);
    EXPECT_EQ(song.channels[1].instrument, 1u);
    EXPECT_EQ(song.channels[2].instrument, 0u);
    // The channels run side by side, so their lengths are not added: 2 + 2, 4, and 1 + 3 with the
    // opening rest counted, make 4 beats each.
    EXPECT_EQ(song.length, 4 * kBeat);
}

// `line` counts from 1, and `message` is a part the error must contain.
struct BrokenSong {
    const char* what;
    std::string text;
    int line;
    const char* message;
};

TEST(AssetSongSource, BrokenSourcesGiveOneErrorLineEach) {
    const std::string head = kInstrument + "channel a lead\n";  // notes start on line 4
    const std::vector<BrokenSong> cases = {
        {"bad letter", head + "C4 H4\n", 4, "bad note 'H4'"},
        {"octave too high", head + "C9\n", 4, "bad note 'C9'"},
        {"no octave", head + "C#\n", 4, "bad note 'C#'"},
        {"bad accidental", head + "Cx4\n", 4, "bad note 'Cx4'"},
        {"zero length", head + "C4:0\n", 4, "bad length '0'"},
        {"length too long", head + "C4:65\n", 4, "bad length '65'"},
        {"length not in ticks", head + "C4:1/7\n", 4, "not a whole number of ticks"},
        {"decimal length", head + "C4:0.5\n", 4, "bad length '0.5'"},
        {"unknown instrument", kInstrument + "channel a flute\nC4\n", 3,
         "unknown instrument 'flute'"},
        {"instrument after its channel", "channel a lead\nC4\n" + kInstrument, 1,
         "unknown instrument 'lead'"},
        {"instrument without wave", "instrument lead\nvolume 0.2\nchannel a lead\nC4\n", 1,
         "instrument 'lead' has no `wave` line"},
        {"unknown waveform", "instrument lead\nwave organ\nchannel a lead\nC4\n", 2,
         "unknown waveform 'organ'"},
        {"duration in an instrument", kInstrument + "duration 1\nchannel a lead\nC4\n", 3,
         "unknown instrument key 'duration'"},
        {"truncated inside a repeat", head + "[ C4 D4\n", 4, "'[' is never closed with ]xN"},
        {"repeat count zero", head + "[ C4 ]x0\n", 4, "must be ]xN with N from 1 to 64"},
        {"repeat without count", head + "[ C4 ]\n", 4, "must be ]xN"},
        {"close without open", head + "C4 ]x2\n", 4, "closes a repeat that was never opened"},
        {"repeats too deep", head + "[ [ [ [ [ C4 ]x2 ]x2 ]x2 ]x2 ]x2\n", 4,
         "repeats nest deeper than 4"},
        {"huge repeats", head + "[ [ [ C4:64 ]x64 ]x64 ]x64\n", 4, "longer than 180 s"},
        {"channels differ", head + "C4:4\nchannel b lead\nC4:3\n", 5,
         "channel 'b' lasts 3 beats but 'a' lasts 4"},
        {"no channels", kInstrument, 2, "no channels"},
        {"empty file", "", 1, "no channels"},
        {"channel without notes", head + "channel b lead\nC4\n", 3, "channel 'a' has no notes"},
        {"channel twice", head + "C4\nchannel a lead\nC4\n", 5, "channel 'a' is defined twice"},
        {"tempo inside a channel", head + "tempo 90\n", 4, "cannot go inside a channel"},
        {"tempo after an instrument", kInstrument + "tempo 90\nchannel a lead\nC4\n", 3,
         "tempo belongs at the top"},
        {"tempo too fast", "tempo 900\n" + head + "C4\n", 1,
         "tempo: 900 is out of range 30 to 300"},
        {"loop value", "loop maybe\n" + head + "C4\n", 1, "loop: expected yes or no"},
        {"instrument twice", kInstrument + kInstrument + "channel a lead\nC4\n", 3,
         "instrument 'lead' is defined twice"},
        {"channel line short", kInstrument + "channel a\nC4\n", 3,
         "expected `channel NAME INSTRUMENT`"},
    };
    for (const BrokenSong& c : cases) {
        SCOPED_TRACE(c.what);
        SourceErrors errors;
        parse(c.text, errors);
        // Exactly one error, so a mistake must not set off others further down. The message shows
        // the second error if there are several, and is evaluated only on failure.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "none" : errors[1].text());
        EXPECT_EQ(errors[0].line, c.line) << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
    }
}

}  // namespace
}  // namespace wildhop::assetc
