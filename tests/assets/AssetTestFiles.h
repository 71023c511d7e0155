/*
 * File helpers for the asset tests: a temp folder with its own prefix, and whole-file reading and
 * writing in binary mode, so the bytes on disk are exactly those given.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"

namespace wildhop::assettest {

/// A fresh folder of its own, removed afterwards.
class TempFolder : public wildhop::TempFolder {
public:
    TempFolder() : wildhop::TempFolder("wildhop-assets") {}
};

/// Writes `text` to `path`, creating its folders.
inline void writeText(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    // Replaces a file that already exists.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that cannot be opened reads as empty, with no error, as it does in readText.
inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace wildhop::assettest
