#pragma once

#include <cstdint>
#include <vector>

namespace wildhop::assetc {

/// A 16-bit PCM mono WAV file (44-byte header, then the samples). Samples outside [-1, 1]
/// are clipped.
std::vector<uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace wildhop::assetc
