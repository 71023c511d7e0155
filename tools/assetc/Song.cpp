/*
 * Turns the text of a song into instruments and channels of timed notes. Lines pass through three
 * sections, header, instrument and channel, and an instrument or channel line first closes the
 * section before it. Channel lines only collect events; closing the channel expands the repeats
 * and gives each note its start in ticks. After the last line the open section is closed and then
 * the channel lengths are compared, in that order, because the comparison needs the last channel's
 * length. Problems are reported along the way, so the song counts only if no error was added.
 */
#include "Song.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "TextSource.h"
#include "VoiceKeys.h"

namespace wildhop::assetc {

namespace {

constexpr size_t kMaxChannels = 8;
constexpr size_t kMaxInstruments = 16;
// Compared with a channel's expanded events, rests included, whenever a repeat closes.
constexpr size_t kMaxNotes = 100000;
// Holds for both parts of a length, so 64/64 is the largest pair accepted.
constexpr long kMaxLengthPart = 64;
constexpr long kMaxRepeat = 64;
// Nested counts multiply: four levels of ]x64 make 64^4 = 16,777,216 plays, so the depth limit
// alone does not bound a channel and the expansion checks time and event count too.
constexpr int kMaxRepeatDepth = 4;

std::string beats(int64_t ticks) {
    char buffer[32];
    // The cast keeps fractions: half a beat prints as 0.5, where integer division would give 0.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(ticks) / kTicksPerBeat);
    return buffer;
}

// One written event of a channel, before repeats are expanded.
struct Event {
    enum class Kind { Note, Rest, Open, Close } kind = Kind::Note;
    int64_t length = 0;  // notes and rests
    int note = 0;        // notes
    long count = 0;      // closes: how many times the bracket plays
    // Kept because brackets and total length are checked only when the channel ends, long after
    // the line was read.
    int line = 0;
};

// Semitone of a note letter within its octave.
std::optional<int> letterSemitone(char letter) {
    // Only capitals match, so c4 is a bad note; a lowercase b is the flat sign.
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return std::nullopt;
    }
}

// One instance parses one song, since run() moves `song_` out. `section_` decides how a line is
// read, while `events_`, `defaultLength_` and `channelBroken_` belong to the current channel and
// are reset by channelLine().
class SongParser {
public:
    SongParser(const std::string& file, SourceErrors& errors) : sink_(file, errors) {}

    Song run(std::string_view text, SourceErrors& errors) {
        for (const SourceLine& line : splitLines(text, sink_.file(), errors)) {
            handle(line);
        }
        // No further section line follows the last section, so it has to be closed here or its
        // channel would get no notes.
        finishSection();
        finishSong(lastLineNumber(text));
        return std::move(song_);
    }

private:
    enum class Section { Header, Instrument, Channel };

    void handle(const SourceLine& line) {
        std::string_view key = line.words.front();
        // These two keys are tested before the section, so an instrument may also be defined
        // between two channels.
        if (key == "instrument") {
            finishSection();
            instrumentLine(line);
        } else if (key == "channel") {
            finishSection();
            channelLine(line);
        } else if (section_ == Section::Header) {
            headerLine(line);
        } else if (section_ == Section::Instrument) {
            // back() always exists in this section, because instrumentLine() adds an entry even
            // for a broken line.
            if (!applyVoiceKey(line, song_.instruments.back().voice, instrumentKeys_, sink_)) {
                sink_.report(line.number, isHeaderKey(key)
                                              ? std::string(key) +
                                                    " belongs at the top of the "
                                                    "song, before any instrument"
                                              : "unknown instrument key " + inQuotes(key));
            }
        } else {
            noteLine(line);
        }
    }

    static bool isHeaderKey(std::string_view key) {
        return key == "tempo" || key == "loop" || key == "volume";
    }

    void headerLine(const SourceLine& line) {
        std::string_view key = line.words.front();
        if (!isHeaderKey(key)) {
            sink_.report(line.number, "unknown key " + inQuotes(key) +
                                          " (expected tempo, volume, loop, instrument or channel)");
            return;
        }
        // The key is recorded before its value is read, so a second tempo line is a duplicate even
        // if the first was bad.
        if (!headerKeys_.emplace(std::string(key), line.number).second) {
            sink_.report(line.number, std::string(key) + " is set twice");
            return;
        }
        if (key == "tempo") {
            if (expectArgs(line, 1, "tempo BEATS_PER_MINUTE", sink_)) {
                if (auto value = readNumberArg(line, 1, 30, 300, "tempo", sink_)) {
                    song_.tempo = *value;
                }
            }
        } else if (key == "volume") {
            if (expectArgs(line, 1, "volume LEVEL", sink_)) {
                if (auto value = readNumberArg(line, 1, 0, 1, "volume", sink_)) {
                    song_.volume = *value;
                }
            }
        } else if (expectArgs(line, 1, "loop yes|no", sink_)) {
            // isHeaderKey() lets only three keys through, so what remains here is `loop`.
            if (line.words[1] == "yes" || line.words[1] == "no") {
                song_.loop = line.words[1] == "yes";
            } else {
                sink_.report(line.number,
                             "loop: expected yes or no, not " + inQuotes(line.words[1]));
            }
        }
    }

    void instrumentLine(const SourceLine& line) {
        section_ = Section::Instrument;
        // Each instrument starts with no keys seen: the same key may appear again in the next one,
        // and finishSection() looks for `wave` in this one alone.
        instrumentKeys_.clear();
        instrumentLine_ = line.number;
        std::string name;
        if (expectArgs(line, 1, "instrument NAME", sink_)) {
            std::string_view word = line.words[1];
            if (!isAssetName(word)) {
                sink_.report(line.number, "instrument name " + inQuotes(word) +
                                              " must be lowercase letters, digits, '_' or '-'");
            } else if (findInstrument(word)) {
                sink_.report(line.number, "instrument " + inQuotes(word) + " is defined twice");
            } else if (song_.instruments.size() == kMaxInstruments) {
                sink_.report(line.number,
                             "more than " + std::to_string(kMaxInstruments) + " instruments");
            } else {
                name = std::string(word);
            }
        }
        // A broken instrument still takes its lines, unnamed, so no channel can use it.
        song_.instruments.push_back({name, {}});
    }

    std::optional<size_t> findInstrument(std::string_view name) const {
        for (size_t i = 0; i < song_.instruments.size(); ++i) {
            // Broken instruments are stored with an empty name, so an empty name must never match.
            if (!name.empty() && song_.instruments[i].name == name) {
                return i;
            }
        }
        return std::nullopt;
    }

    void channelLine(const SourceLine& line) {
        section_ = Section::Channel;
        sawChannel_ = true;
        events_.clear();
        // The running note length does not carry over from the channel before; each one starts at
        // one beat.
        defaultLength_ = kTicksPerBeat;
        // Assumed broken until every check below has passed, so each early return leaves it set.
        // The notes that follow are then skipped, and finishChannel() does not add them to the
        // previous channel, which would still be the last one in `song_.channels`.
        channelBroken_ = true;
        if (!expectArgs(line, 2, "channel NAME INSTRUMENT", sink_)) {
            return;
        }
        std::string_view name = line.words[1];
        std::optional<size_t> instrument = findInstrument(line.words[2]);
        if (!isAssetName(name)) {
            sink_.report(line.number, "channel name " + inQuotes(name) +
                                          " must be lowercase letters, digits, '_' or '-'");
            return;
        }
        for (const SongChannel& channel : song_.channels) {
            if (channel.name == name) {
                sink_.report(line.number, "channel " + inQuotes(name) + " is defined twice");
                return;
            }
        }
        if (!instrument) {
            sink_.report(line.number, "unknown instrument " + inQuotes(line.words[2]) +
                                          " (define it above the channel)");
            return;
        }
        if (song_.channels.size() == kMaxChannels) {
            sink_.report(line.number, "more than " + std::to_string(kMaxChannels) + " channels");
            return;
        }
        if (song_.channels.empty()) {
            // The first channel that passes its checks; errors about the mix as a whole point at
            // this line.
            song_.firstLine = line.number;
        }
        channelBroken_ = false;
        SongChannel channel;
        channel.name = std::string(name);
        channel.instrument = *instrument;
        channel.line = line.number;
        song_.channels.push_back(std::move(channel));
    }

    void noteLine(const SourceLine& line) {
        // After the first mistake the rest of the channel is ignored, so one slip does not set off
        // a row of further messages.
        if (channelBroken_) {
            return;
        }
        std::string_view first = line.words.front();
        // Caught before the words are read as notes, so a misplaced `volume` gets a clearer
        // message than "bad note".
        if (isHeaderKey(first) || isVoiceKey(first)) {
            sink_.report(line.number, std::string(first) +
                                          " cannot go inside a channel; channel lines hold notes");
            channelBroken_ = true;
            return;
        }
        for (std::string_view word : line.words) {
            if (!noteWord(line.number, word)) {
                channelBroken_ = true;
                return;
            }
        }
    }

    bool noteWord(int line, std::string_view word) {
        // Brackets are only recorded here. Whether they pair up is checked in finishChannel(), so
        // a repeat may span several lines.
        if (word == "[") {
            events_.push_back({Event::Kind::Open, 0, 0, 0, line});
            return true;
        }
        if (word.starts_with("]")) {
            std::optional<long> count;
            // "]x3" leaves "3" to be parsed. A bare "]" or "]x" leaves the count empty and gets
            // the same message as a number out of range.
            if (word.size() > 2 && word[1] == 'x') {
                count = parseCount(word.substr(2));
            }
            if (!count || *count < 1 || *count > kMaxRepeat) {
                sink_.report(line, "repeat close " + inQuotes(word) +
                                       " must be ]xN with N from 1 to " +
                                       std::to_string(kMaxRepeat));
                return false;
            }
            events_.push_back({Event::Kind::Close, 0, 0, *count, line});
            return true;
        }

        // "C4:1/2" splits into "C4" and "1/2". Without a colon find() gives npos, substr() takes
        // the whole word, and the equal sizes below select the running length.
        std::string_view pitch = word.substr(0, word.find(':'));
        std::optional<int64_t> length = defaultLength_;
        if (pitch.size() < word.size()) {
            length = parseLength(line, word.substr(pitch.size() + 1));
            if (!length) {
                return false;
            }
        }
        Event event{Event::Kind::Rest, *length, 0, 0, line};
        if (pitch != "r") {
            std::optional<int> note = parsePitch(pitch);
            if (!note) {
                sink_.report(line, "bad note " + inQuotes(word) +
                                       " (expected a rest r or a note like C4, F#3, Bb5, "
                                       "optionally :LENGTH in beats such as :2 or :1/2)");
                return false;
            }
            event.kind = Event::Kind::Note;
            event.note = *note;
        }
        // A written length holds until the next one, and rests set it too: in "C4:1/2 D4 r E4:2"
        // both D4 and the rest last half a beat.
        defaultLength_ = *length;
        events_.push_back(event);
        return true;
    }

    static std::optional<int> parsePitch(std::string_view pitch) {
        // Either letter and octave, or letter, accidental and octave.
        if (pitch.size() < 2 || pitch.size() > 3) {
            return std::nullopt;
        }
        std::optional<int> semitone = letterSemitone(pitch[0]);
        int accidental = 0;
        if (pitch.size() == 3) {
            if (pitch[1] == '#') {
                accidental = 1;
            } else if (pitch[1] == 'b') {
                accidental = -1;
            } else {
                return std::nullopt;
            }
        }
        char octave = pitch.back();
        if (!semitone || octave < '0' || octave > '8') {
            return std::nullopt;
        }
        // C4 is 12 × 5 + 0 = 60, middle C in MIDI numbering; F#3 is 48 + 5 + 1 = 54 and Bb5 is 72
        // + 11 - 1 = 82. The lowest spelling, Cb0, gives 11, so no note is negative and
        // finishChannel() can use -1 for rests.
        return 12 * (octave - '0' + 1) + *semitone + accidental;
    }

    std::optional<int64_t> parseLength(int line, std::string_view text) {
        size_t slash = text.find('/');
        std::optional<long> top = parseCount(text.substr(0, slash));
        // A length without a slash is a whole number of beats, the same as N/1.
        std::optional<long> bottom = 1;
        if (slash != std::string_view::npos) {
            bottom = parseCount(text.substr(slash + 1));
        }
        if (!top || !bottom || *top < 1 || *bottom < 1 || *top > kMaxLengthPart ||
            *bottom > kMaxLengthPart) {
            sink_.report(line, "bad length " + inQuotes(text) +
                                   " (expected beats like 2, 1/2 or "
                                   "3/4, numbers from 1 to 64)");
            return std::nullopt;
        }
        // Times are whole ticks, so a fraction that does not divide evenly is refused rather than
        // rounded, which would let channels drift apart.
        if ((*top * kTicksPerBeat) % *bottom != 0) {
            sink_.report(line, "length " + std::string(text) + " is not a whole number of ticks (" +
                                   std::to_string(kTicksPerBeat) + " to a beat)");
            return std::nullopt;
        }
        // Multiplying first matters in integer arithmetic: 3/4 divided first would be 0.
        return *top * kTicksPerBeat / *bottom;
    }

    // Expands the channel's repeats into notes with start times.
    void finishChannel() {
        if (channelBroken_ || song_.channels.empty()) {
            return;
        }
        SongChannel& channel = song_.channels.back();
        // Seconds × tempo / 60 gives beats: 60 seconds at tempo 120 are 120 beats. The tempo is
        // final by now, as header lines are accepted only before the first instrument or channel.
        auto maxTicks = static_cast<int64_t>(kMaxSongSeconds * song_.tempo / 60 * kTicksPerBeat);
        struct Played {
            int64_t length;
            int note;  // -1 for a rest
        };
        std::vector<Played> played;
        std::vector<std::pair<size_t, int>> open;  // index into `played`, line of the '['
        int64_t ticks = 0;
        for (const Event& event : events_) {
            switch (event.kind) {
                case Event::Kind::Note:
                case Event::Kind::Rest:
                    played.push_back(
                        {event.length, event.kind == Event::Kind::Note ? event.note : -1});
                    ticks += event.length;
                    break;
                case Event::Kind::Open:
                    if (open.size() == kMaxRepeatDepth) {
                        sink_.report(event.line,
                                     "repeats nest deeper than " + std::to_string(kMaxRepeatDepth));
                        return;
                    }
                    // Remembers where the repeated part begins in the expanded list, not in
                    // `events_`.
                    open.emplace_back(played.size(), event.line);
                    break;
                case Event::Kind::Close: {
                    if (open.empty()) {
                        sink_.report(event.line, "]x" + std::to_string(event.count) +
                                                     " closes a repeat that was never opened");
                        return;
                    }
                    size_t from = open.back().first;
                    open.pop_back();
                    // Inner repeats are already expanded when an outer one closes. In "[ C4 [ D4
                    // ]x2 ]x3" the list holds C4 D4 D4 at the outer close, and two more copies
                    // make nine notes.
                    size_t to = played.size();
                    int64_t span = 0;
                    for (size_t i = from; i < to; ++i) {
                        span += played[i].length;
                    }
                    // The part has been played once already, so ]x3 adds two copies and ]x1 adds
                    // none.
                    auto extra = static_cast<int64_t>(event.count - 1);
                    // Tested before copying, so nested repeats are refused before they can fill
                    // memory.
                    if (ticks + span * extra > maxTicks ||
                        played.size() + (to - from) * extra > kMaxNotes) {
                        sink_.report(event.line, "repeats make channel " + inQuotes(channel.name) +
                                                     " longer than " +
                                                     std::to_string(int(kMaxSongSeconds)) + " s");
                        return;
                    }
                    for (int64_t r = 0; r < extra; ++r) {
                        for (size_t i = from; i < to; ++i) {
                            // Read by index, because push_back() may move the storage and leave
                            // iterators dangling. `to` was fixed before the loop, so the new
                            // copies are not copied again.
                            played.push_back(played[i]);
                        }
                    }
                    ticks += span * extra;
                    break;
                }
            }
            // Plain notes and rests are not checked in their own case, so a channel that grows too
            // long without repeats is caught here.
            if (ticks > maxTicks) {
                sink_.report(event.line, "channel " + inQuotes(channel.name) + " is longer than " +
                                             std::to_string(int(kMaxSongSeconds)) + " s");
                return;
            }
        }
        if (!open.empty()) {
            // The last open entry is the innermost bracket still waiting for its close.
            sink_.report(open.back().second, "'[' is never closed with ]xN");
            return;
        }
        // Rests count here, so a channel made only of rests passes.
        if (played.empty()) {
            sink_.report(channel.line, "channel " + inQuotes(channel.name) + " has no notes");
            return;
        }
        // Rests move the time on but store nothing. A rest at the end still counts towards the
        // channel's length, which is how a part that stops early can be filled up to the song's
        // end.
        int64_t at = 0;
        for (const Played& p : played) {
            if (p.note >= 0) {
                channel.notes.push_back({at, p.length, p.note});
            }
            at += p.length;
        }
        channel.length = at;
    }

    void finishSection() {
        // An unnamed instrument already has an error of its own, so a missing wave is not reported
        // on top.
        if (section_ == Section::Instrument && !song_.instruments.empty() &&
            !instrumentKeys_.contains("wave") && !song_.instruments.back().name.empty()) {
            sink_.report(instrumentLine_, "instrument " + inQuotes(song_.instruments.back().name) +
                                              " has no `wave` line");
        }
        if (section_ == Section::Channel) {
            finishChannel();
        }
    }

    void finishSong(int lastLine) {
        if (song_.channels.empty()) {
            if (!sawChannel_) {  // a broken channel line has said enough
                sink_.report(lastLine,
                             "no channels: a song needs `channel NAME INSTRUMENT` and notes");
            }
            return;
        }
        // The longest channel sets the song's length and the others are measured against it; among
        // equals the first is kept.
        const SongChannel* longest = &song_.channels.front();
        for (const SongChannel& channel : song_.channels) {
            if (channel.length > longest->length) {
                longest = &channel;
            }
        }
        for (const SongChannel& channel : song_.channels) {
            // Testing for a length above zero leaves out channels whose expansion failed, as those
            // were reported before.
            if (channel.length != longest->length && channel.length > 0) {
                sink_.report(channel.line, "channel " + inQuotes(channel.name) + " lasts " +
                                               beats(channel.length) + " beats but " +
                                               inQuotes(longest->name) + " lasts " +
                                               beats(longest->length) +
                                               "; every channel must last as long as the song");
            }
        }
        song_.length = longest->length;
    }

    ErrorSink sink_;
    Song song_;
    Section section_ = Section::Header;
    KeyLines headerKeys_;
    KeyLines instrumentKeys_;
    // finishSection() runs when a later line is being read, so the instrument's own line is kept
    // for its message.
    int instrumentLine_ = 0;
    std::vector<Event> events_;
    int64_t defaultLength_ = kTicksPerBeat;
    bool channelBroken_ = false;
    // Set by broken channel lines too, which add nothing to `song_.channels`; it tells a song
    // without channels from one whose channel lines all failed.
    bool sawChannel_ = false;
};

}  // namespace

Song parseSong(std::string_view text, const std::string& file, SourceErrors& errors) {
    SongParser parser(file, errors);
    return parser.run(text, errors);
}

}  // namespace wildhop::assetc
