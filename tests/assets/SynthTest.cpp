/*
 * Renders sound effects and songs to float samples and measures the result instead of comparing it
 * with stored audio. Peak and RMS stand for loudness, sign changes for pitch, and the sample count
 * for length. Two builders supply plain input, a flat effect and a song with one channel, and the
 * tests then change the one setting under study. Times in seconds, beats or ticks are turned into
 * sample positions through kSampleRate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Sfx.h"
#include "Song.h"
#include "Synth.h"

namespace wildhop::assetc {
namespace {

// Takes the half-open range [from, to), cut to the sample count, so the default `to` means the
// end. An empty range gives 0.
float peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float best = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        best = std::max(best, std::abs(samples[i]));
    }
    return best;
}

// Needs at least one sample, since the sum is divided by the count. Adding up in double keeps
// rounding small over long clips.
double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Sign changes in [from, to): twice the frequency times the stretch's length.
int crossings(const std::vector<float>& samples, size_t from, size_t to) {
    int count = 0;
    for (size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a wave that touches zero on its way through is counted once,
        // not twice.
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            ++count;
        }
    }
    return count;
}

// A flat voice: full level for the whole clip, no envelope shape at all.
SoundEffect flatEffect(Wave wave, double seconds, double hz, double volume) {
    SoundEffect effect;
    effect.voice.wave = wave;
    effect.voice.volume = volume;
    effect.voice.envelope = {0, 0, 1, 0};
    effect.duration = seconds;
    effect.pitch = {{seconds, hz, hz}};
    return effect;
}

// The release is part of the duration and adds no samples. The longest one tried equals the
// shortest clip, 0.01 s, so it always fits.
TEST(AssetSynth, EffectsLastExactlyTheirDuration) {
    for (double seconds : {0.01, 0.04, 0.123, 1.0, 2.5}) {
        for (double release : {0.0, 0.005, 0.01}) {
            SoundEffect effect = flatEffect(Wave::Square, seconds, 440, 0.5);
            effect.voice.envelope.release = release;
            EXPECT_EQ(renderSoundEffect(effect).size(),
                      static_cast<size_t>(std::llround(seconds * kSampleRate)))
                << seconds << " s, release " << release;
        }
    }
}

TEST(AssetSynth, EachWaveReachesItsVolume) {
    struct Case {
        Wave wave;
        double volume;
        double rmsShare;  // RMS over peak of the pure wave
    };
    const std::vector<Case> cases = {
        {Wave::Square, 0.5, 1.0},
        {Wave::Saw, 0.8, 1 / std::sqrt(3.0)},
        {Wave::Triangle, 0.3, 1 / std::sqrt(3.0)},
        {Wave::Sine, 1.0, 1 / std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        // At 441 Hz, one second holds whole periods, so no partial period skews the RMS. A saw at
        // 0.8 should give 0.8 / sqrt(3), about 0.46.
        std::vector<float> samples = renderSoundEffect(flatEffect(c.wave, 1.0, 441, c.volume));
        EXPECT_NEAR(peak(samples), c.volume, c.volume * 0.01);
        EXPECT_NEAR(rms(samples), c.volume * c.rmsShare, c.volume * 0.01);
    }
    // Random values need not reach the limit, so noise gets an upper bound on its peak and a lower
    // bound on its RMS.
    std::vector<float> noise = renderSoundEffect(flatEffect(Wave::Noise, 1.0, 22050, 0.5));
    EXPECT_LE(peak(noise), 0.5f);
    EXPECT_GT(rms(noise), 0.2);  // uniform noise: 0.5 / sqrt(3) ≈ 0.29
}

TEST(AssetSynth, PlaysThePitchAskedFor) {
    std::vector<float> sine = renderSoundEffect(flatEffect(Wave::Sine, 1.0, 441, 0.5));
    EXPECT_NEAR(crossings(sine, 0, sine.size()), 2 * 441, 2);

    // A glide from 200 to 800 Hz: the first tenth sings near 200, the last near 800.
    SoundEffect glide = flatEffect(Wave::Square, 1.0, 200, 0.5);
    glide.pitch = {{1.0, 200, 800}};
    std::vector<float> samples = renderSoundEffect(glide);
    const size_t tenth = kSampleRate / 10;
    // Crossings in a tenth of a second, times 10 and halved, give the average frequency. A glide
    // with an even ratio averages about 214 Hz here and 747 Hz in the last tenth; the tolerances
    // also admit a linear one, at 230 and 770.
    EXPECT_NEAR(crossings(samples, 0, tenth) * 10 / 2, 215, 20);
    EXPECT_NEAR(crossings(samples, samples.size() - tenth, samples.size()) * 10 / 2, 750, 60);

    // An arpeggio of one octave at 10 steps a second: the odd tenths are twice as high.
    SoundEffect arp = flatEffect(Wave::Sine, 0.4, 300, 0.5);
    // Twelve semitones double 300 Hz to 600 Hz. Each step lasts 0.1 s, which makes 2 * 300 * 0.1 =
    // 60 crossings, then 120.
    arp.voice.arpeggio = {0, 12};
    arp.voice.arpeggioRate = 10;
    std::vector<float> steps = renderSoundEffect(arp);
    EXPECT_NEAR(crossings(steps, 0, tenth), 60, 2);
    EXPECT_NEAR(crossings(steps, tenth, 2 * tenth), 120, 2);
}

TEST(AssetSynth, EnvelopeRisesHoldsAndFalls) {
    const Envelope envelope{0.1, 0.2, 0.5, 0.4};
    struct Point {
        double t, gate, level;
    };
    // With the gate at 1, the decay is halfway from 1 to 0.5 at 0.2 s, giving 0.75, and the
    // release is halfway to 0 at 1.2 s, giving 0.25. An early release still takes its full 0.4 s:
    // from 0.25 it is at 0.125 after 0.2 s.
    const std::vector<Point> points = {
        {0, 1, 0},
        {0.05, 1, 0.5},
        {0.1, 1, 1},
        {0.2, 1, 0.75},
        {0.3, 1, 0.5},
        {0.9, 1, 0.5},
        {1.2, 1, 0.25},
        {1.4, 1, 0},
        {2.0, 1, 0},
        {-0.1, 1, 0},
        // Let go during the attack: the release starts from where the level got to.
        {0.025, 0.025, 0.25},
        {0.225, 0.025, 0.125},
        {0.425, 0.025, 0},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(envelopeLevel(envelope, p.t, p.gate), p.level, 1e-9)
            << "t " << p.t << " gate " << p.gate;
    }
    SoundEffect effect = flatEffect(Wave::Square, 0.5, 440, 1.0);
    effect.voice.envelope = {0.01, 0, 1, 0.2};
    std::vector<float> samples = renderSoundEffect(effect);
    EXPECT_LT(peak(samples, samples.size() - 20), 0.01f);  // faded out, no click at the end
}

TEST(AssetSynth, NoiseRepeatsExactly) {
    SoundEffect effect = flatEffect(Wave::Noise, 0.3, 4000, 0.7);
    std::vector<float> first = renderSoundEffect(effect);
    EXPECT_EQ(first, renderSoundEffect(effect));
    // Two silent clips would also be equal, so this makes sure there is noise to compare.
    EXPECT_GT(peak(first), 0.3f);
}

// `length` is in ticks and goes to both the channel and the song. The voice peaks at 0.5, which
// leaves room for two channels within 1.
Song oneChannel(double tempo, bool loop, std::vector<SongNote> notes, int64_t length,
                Envelope envelope) {
    Song song;
    song.tempo = tempo;
    song.loop = loop;
    Voice voice;
    voice.wave = Wave::Square;
    voice.volume = 0.5;
    voice.envelope = envelope;
    song.instruments = {{"lead", voice}};
    SongChannel channel;
    channel.name = "a";
    channel.notes = std::move(notes);
    channel.length = length;
    song.channels = {channel};
    song.length = length;
    return song;
}

TEST(AssetSynth, SongsLastTheirBeats) {
    // 8 beats at 120 per minute: 4 s. At 140: 3.4286 s.
    for (double tempo : {120.0, 140.0, 97.0}) {
        Song song =
            oneChannel(tempo, true, {{0, kTicksPerBeat, 60}}, 8 * kTicksPerBeat, {0, 0, 1, 0.05});
        EXPECT_EQ(renderSong(song).size(),
                  static_cast<size_t>(std::llround(8 * 60.0 / tempo * kSampleRate)))
            << tempo;
    }
}

TEST(AssetSynth, ALoopingSongFoldsItsTailIntoTheStart) {
    const Envelope longRelease{0, 0, 1, 0.5};
    // One note on the last beat of two; its 0.5 s release runs past the end.
    std::vector<SongNote> last = {{kTicksPerBeat, kTicksPerBeat, 69}};
    // At 120 a minute a beat is 0.5 s, so the note sounds from 0.5 to 1 s and fades until 1.5 s.
    // Looped, the clip stays 1 s long and the fade is added to its first half; played once, it
    // grows to 1.5 s.
    std::vector<float> looped =
        renderSong(oneChannel(120, true, last, 2 * kTicksPerBeat, longRelease));
    ASSERT_EQ(looped.size(), static_cast<size_t>(kSampleRate));
    EXPECT_GT(peak(looped, 0, kSampleRate / 10), 0.2f);  // the tail, heard at the start

    std::vector<float> once =
        renderSong(oneChannel(120, false, last, 2 * kTicksPerBeat, longRelease));
    EXPECT_EQ(once.size(), static_cast<size_t>(std::llround(1.5 * kSampleRate)));
    EXPECT_EQ(peak(once, 0, kSampleRate / 2), 0.0f);  // nothing before the note
}

TEST(AssetSynth, ChannelsAddUp) {
    Song song =
        oneChannel(120, true, {{0, 2 * kTicksPerBeat, 69}}, 2 * kTicksPerBeat, {0, 0, 1, 0});
    float alone = peak(renderSong(song));
    // The copy peaks at the same samples, so the sum is exactly double, with no clipping or
    // levelling. At volume 0.25 that becomes 2 * 0.25 = 0.5 of one channel.
    song.channels.push_back(song.channels[0]);
    EXPECT_NEAR(peak(renderSong(song)), 2 * alone, 1e-6);
    song.volume = 0.25;
    EXPECT_NEAR(peak(renderSong(song)), 0.5 * alone, 1e-6);
}

}  // namespace
}  // namespace wildhop::assetc
