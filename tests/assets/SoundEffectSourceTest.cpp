/*
 * Turns short effect sources, written inline as strings, into a SoundEffect and checks the fields
 * or the errors that come out. The tests share one local helper that pins the file name, and each
 * parse gets a new, empty error list. Two tests cover valid input; the third walks a table of
 * broken sources and compares the number of errors, then the line and wording of the first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sfx.h"

namespace wildhop::assetc {
namespace {

SoundEffect parse(const std::string& text, SourceErrors& errors) {
    return parseSoundEffect(text, "beep.sfx", errors);
}

// A `freq` line has no length of its own: it becomes one pitch segment as long as `duration`, here
// 0.5 s from 220 to 880 Hz. The whole-line comment and the trailing one must leave the values
// alone.
TEST(AssetSoundEffectSource, ReadsEveryKey) {
    SourceErrors errors;
    SoundEffect effect = parse(
        "# every key once\n"
        "wave triangle\n"
        "duration 0.5\n"
        "freq 220 880   # one glide over the whole clip\n"
        "volume 0.8\n"
        "duty 0.25\n"
        "attack 0.01\n"
        "decay 0.1\n"
        "sustain 0.5\n"
        "release 0.2\n"
        "vibrato 6 0.5\n"
        "arpeggio 20 0 4 7\n",
        errors);
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    EXPECT_EQ(effect.voice.wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(effect.duration, 0.5);
    ASSERT_EQ(effect.pitch.size(), 1u);
    EXPECT_DOUBLE_EQ(effect.pitch[0].seconds, 0.5);
    EXPECT_DOUBLE_EQ(effect.pitch[0].from, 220);
    EXPECT_DOUBLE_EQ(effect.pitch[0].to, 880);
    EXPECT_DOUBLE_EQ(effect.voice.volume, 0.8);
    EXPECT_DOUBLE_EQ(effect.voice.duty, 0.25);
    EXPECT_DOUBLE_EQ(effect.voice.envelope.attack, 0.01);
    EXPECT_DOUBLE_EQ(effect.voice.envelope.decay, 0.1);
    EXPECT_DOUBLE_EQ(effect.voice.envelope.sustain, 0.5);
    EXPECT_DOUBLE_EQ(effect.voice.envelope.release, 0.2);
    EXPECT_DOUBLE_EQ(effect.voice.vibratoRate, 6);
    EXPECT_DOUBLE_EQ(effect.voice.vibratoDepth, 0.5);
    EXPECT_DOUBLE_EQ(effect.voice.arpeggioRate, 20);
    EXPECT_EQ(effect.voice.arpeggio, (std::vector<double>{0, 4, 7}));
}

// The steps add up to 0.25 s, less than the 0.3 s duration, and that is accepted. A step with one
// frequency holds it, so 5000 becomes both `from` and `to`; a step with two glides between them.
TEST(AssetSoundEffectSource, StepsMakeAContourAndOneFrequencyHolds) {
    SourceErrors errors;
    SoundEffect effect = parse(
        "wave noise\nduration 0.3\nstep 0.1 5000\nstep 0.15 4000 300\nrelease 0.05\n", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    ASSERT_EQ(effect.pitch.size(), 2u);
    EXPECT_DOUBLE_EQ(effect.pitch[0].seconds, 0.1);
    EXPECT_DOUBLE_EQ(effect.pitch[0].from, 5000);
    EXPECT_DOUBLE_EQ(effect.pitch[0].to, 5000);
    EXPECT_DOUBLE_EQ(effect.pitch[1].seconds, 0.15);
    EXPECT_DOUBLE_EQ(effect.pitch[1].to, 300);
}

struct BrokenEffect {
    const char* what;
    std::string text;
    int line;
    const char* message;
    size_t count = 1;  // errors in all; the first one is the one named
};

TEST(AssetSoundEffectSource, BrokenSourcesGiveOneErrorLineEach) {
    const std::string base = "wave square\nduration 0.2\n";  // lines 1 and 2
    // An error about a key that never came carries the last line's number, or 1 for an empty file.
    // The empty file lacks the waveform, the duration and the pitch, hence its count of 3. Steps
    // are summed before they are compared with the duration: 0.15 + 0.15 = 0.3 s against 0.2 s.
    const std::vector<BrokenEffect> cases = {
        {"unknown waveform", "wave pulse\nduration 0.2\nfreq 440\n", 1,
         "unknown waveform 'pulse' (expected square, triangle, saw, sine or noise)"},
        {"no wave", "duration 0.2\nfreq 440\n", 2, "missing `wave`"},
        {"truncated before the duration", "wave sine\nfreq 440\n", 2, "missing `duration`"},
        {"no pitch", base, 2, "missing `freq` (or `step` lines)"},
        {"empty file", "", 1, "missing `wave`", 3},
        {"zero duration", "wave sine\nduration 0\nfreq 440\n", 2, "duration: 0 is out of range"},
        {"huge duration", "wave sine\nduration 600\nfreq 440\n", 2,
         "duration: 600 is out of range 0.01 to 10"},
        {"unit in a number", "wave sine\nduration 0.2s\nfreq 440\n", 2,
         "duration: '0.2s' is not a number"},
        {"frequency too low", base + "freq 5\n", 3, "frequency: 5 is out of range 20 to 22050"},
        {"tone above half the rate", base + "freq 440 15000\n", 3,
         "frequencies above 11025 Hz only work for noise"},
        {"freq and steps", base + "freq 440\nstep 0.1 300\n", 4, "either freq or step lines"},
        {"steps too long", base + "step 0.15 300\nstep 0.15 200\n", 4,
         "steps last 0.3 s, longer than the duration 0.2 s"},
        {"release too long", base + "freq 440\nrelease 0.5\n", 4,
         "release 0.5 s is longer than the duration 0.2 s"},
        {"duty out of range", base + "freq 440\nduty 0.99\n", 4, "duty: 0.99 is out of range"},
        {"sustain above one", base + "freq 440\nsustain 2\n", 4, "sustain: 2 is out of range"},
        {"vibrato missing depth", base + "freq 440\nvibrato 6\n", 4,
         "expected `vibrato RATE_HZ DEPTH_SEMITONES`"},
        {"arpeggio without offsets", base + "freq 440\narpeggio 20\n", 4, "1 to 16 semitone"},
        {"arpeggio offset not a number", base + "freq 440\narpeggio 20 0 x\n", 4,
         "arpeggio offset: 'x' is not a number"},
        {"key twice", base + "freq 440\nwave sine\n", 4, "wave is set twice"},
        {"freq twice", base + "freq 440\nfreq 220\n", 4, "freq is set twice"},
        {"unknown key", base + "freq 440\npitch 3\n", 4, "unknown key 'pitch'"},
        {"control byte", base + "freq 440\x01\n", 3, "unexpected byte 0x01", 2},
    };
    for (const BrokenEffect& c : cases) {
        SCOPED_TRACE(c.what);
        SourceErrors errors;
        parse(c.text, errors);
        // The count must hold before errors[0] is read. A mismatch ends the whole test, so later
        // rows are not tried.
        ASSERT_EQ(errors.size(), c.count) << (errors.empty() ? "none" : errors.back().text());
        EXPECT_EQ(errors[0].line, c.line) << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
    }
}

}  // namespace
}  // namespace wildhop::assetc
