#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SourceError.h"

namespace wildhop::assetc {

/// Output bytes by path relative to the output folder ("atlas.png", "sounds/jump.wav").
using OutputFiles = std::map<std::string, std::vector<uint8_t>>;

struct CompileResult {
    SourceErrors errors;  // when not empty, `files` is empty
    OutputFiles files;
};

/// Compiles sprites/*.sprite, sounds/*.sfx and music/*.song under `sourceDir`, in name order,
/// into atlas.png, atlas.json, sounds/<name>.wav, music/<name>.wav and sounds.json.
CompileResult compileAssets(const std::filesystem::path& sourceDir);

/// Writes the files under `outDir` and removes WAV files there that are no longer produced.
/// Returns an error message, or "" on success.
std::string writeOutputs(const OutputFiles& files, const std::filesystem::path& outDir);

}  // namespace wildhop::assetc
