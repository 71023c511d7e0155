/*
 * Plays one scenario of music, effects, muting and stopping against two SDL audio drivers and
 * expects the same answers from both. Each run writes a small asset folder under the temp
 * directory, loads the catalogue from it and then starts SDL, which picks its audio driver from
 * the environment variable set first. The audio object lives inside the test body, so it is gone
 * before TearDown shuts SDL down and deletes the files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/assets/AssetCatalog.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlSystem.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// A short 16-bit mono WAV of silence.
void writeWav(const fs::path& path, int samples) {
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes plus two per sample, so 200
    // samples give 436.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, 22050);
    // Bytes per second: 22050 samples of two bytes on one channel.
    u32(o, 44100);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    std::vector<char> zeros(static_cast<size_t>(samples) * 2);
    o.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class SdlAudioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // "dummy" is a device that plays nowhere; "none" is no device at all.
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        // The process id keeps test processes running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("wildhop-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder / "music");
        // 44100 samples at 22050 a second last two seconds, the length sounds.json gives for this
        // clip.
        writeWav(folder / "music" / "theme.wav", 22050 * 2);
        writeWav(folder / "music" / "blip.wav", 200);
        std::ofstream(folder / "sounds.json")
            << R"({"theme": {"file": "music/theme.wav", "seconds": 2, "loop": true},
                  "blip": {"file": "music/blip.wav", "seconds": 0.01}})";
        std::ofstream(folder / "atlas.json")
            << R"({"width": 1, "height": 1, "pixelsPerUnit": 16, "sprites": {}})";
        writeWav(folder / "atlas.png", 1);  // present is enough: sounds are what is tested
        ASSERT_TRUE(catalog.load(folder)) << catalog.error();
        sdl.emplace(false);
    }
    void TearDown() override {
        sdl.reset();
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(folder);
    }

    fs::path folder;
    AssetCatalog catalog;
    // Optional, so that SDL starts in SetUp after the driver is chosen and not when the fixture is
    // constructed.
    std::optional<SdlSystem> sdl;
};

TEST_P(SdlAudioTest, MusicAndEffectsPlayStopAndMuteWithOrWithoutADevice) {
    SdlAudio audio(catalog);
    constexpr uint32_t kMusic = 1, kEffects = 2;
    audio.play(kMusic, "theme", true, 0.8f);
    EXPECT_TRUE(audio.isPlaying(kMusic));
    audio.playOneShot(kEffects, "blip", 1);
    audio.playOneShot(kEffects, "blip", 1);
    audio.playOneShot(kEffects, "no-such-clip", 1);
    EXPECT_TRUE(audio.isPlaying(kMusic));     // effects sound over the music
    EXPECT_FALSE(audio.isPlaying(kEffects));  // one-shots are not a source's main clip
    audio.setMuted(kMusic, true);
    EXPECT_TRUE(audio.isPlaying(kMusic));  // muted music keeps its place
    audio.stop(kMusic);
    EXPECT_FALSE(audio.isPlaying(kMusic));
    // Asking for an unknown clip must leave the source silent, not report a clip that never
    // started.
    audio.play(kMusic, "no-such-clip", false, 1);
    EXPECT_FALSE(audio.isPlaying(kMusic));
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest, ::testing::Values("dummy", "none"));

}  // namespace
}  // namespace wildhop
