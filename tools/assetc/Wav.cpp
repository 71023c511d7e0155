/*
 * Builds a WAV file in memory: the header fields in their fixed order, then the samples. Numbers
 * pass through put16 and put32, which write the low byte first, as the format requires, whatever
 * the machine's byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace wildhop::assetc {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xff));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The array of 5 is four characters and the closing zero, which is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate) {
    constexpr uint32_t kBytesPerSample = 2;
    auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: 100 samples give 200 data bytes, 236 here and a file of
    // 244.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);  // size of the format block
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * kBytesPerSample);
    put16(out, kBytesPerSample);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float sample : samples) {
        // Clipping comes before scaling because 1.5 would scale to about 49151, beyond int16_t.
        double clipped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
        auto value = static_cast<int16_t>(std::lround(clipped * 32767));
        put16(out, static_cast<uint16_t>(value));
    }
    return out;
}

}  // namespace wildhop::assetc
