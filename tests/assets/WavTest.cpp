/*
 * Encodes float samples as WAV bytes and reads the header fields and samples back by their
 * offsets. Two small readers decode the little-endian numbers, so the checks do not depend on the
 * machine's byte order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Wav.h"

namespace wildhop::assetc {
namespace {

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
    // The top byte is widened to unsigned first, so shifting it by 24 cannot reach a sign bit.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

int16_t sampleAt(const std::vector<uint8_t>& bytes, size_t index) {
    size_t at = 44 + index * 2;
    return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(AssetWav, WritesAMono16BitPcmHeader) {
    std::vector<uint8_t> wav = encodeWav(std::vector<float>(1000, 0.0f), 22050);
    ASSERT_EQ(wav.size(), 44u + 2000u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus 2 bytes for each of 1000
    // samples.
    EXPECT_EQ(read32(wav, 4), 36u + 2000u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(read32(wav, 16), 16u);
    EXPECT_EQ(wav[20] | wav[21] << 8, 1);  // PCM
    EXPECT_EQ(wav[22] | wav[23] << 8, 1);  // mono
    EXPECT_EQ(read32(wav, 24), 22050u);
    EXPECT_EQ(read32(wav, 28), 44100u);  // bytes per second
    EXPECT_EQ(wav[32] | wav[33] << 8, 2);
    EXPECT_EQ(wav[34] | wav[35] << 8, 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(read32(wav, 40), 2000u);
}

TEST(AssetWav, RoundsAndClipsSamples) {
    const std::vector<float> in = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1.7f, -3.0f, 1e-6f};
    // The scale is 32767 both ways, so -32768 is not expected even for -3. Halves round away from
    // zero: 0.5 gives 16383.5, then 16384.
    const std::vector<int16_t> out = {0, 32767, -32767, 16384, -16384, 32767, -32767, 0};
    std::vector<uint8_t> wav = encodeWav(in, 22050);
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(sampleAt(wav, i), out[i]) << in[i];
    }
}

}  // namespace
}  // namespace wildhop::assetc
