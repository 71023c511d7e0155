#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SourceError.h"

namespace wildhop::assetc {

/// Pixels per world unit when a sheet does not say.
inline constexpr int kDefaultPixelsPerUnit = 16;

/// Largest frame side in pixels; anything bigger is a typo or belongs in its own image.
inline constexpr int kMaxFrameSide = 512;

/// One frame of a sprite sheet, pixels as RGBA bytes, rows top to bottom.
struct SpriteFrame {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    /// Pivot as fractions of the frame from its bottom-left corner (0.5, 0.5 is the centre).
    double pivotX = 0.5;
    double pivotY = 0.5;
};

/// A parsed `.sprite` file.
struct SpriteSheet {
    std::string name;
    int pixelsPerUnit = kDefaultPixelsPerUnit;
    std::vector<SpriteFrame> frames;
};

/// Parses a `.sprite` source (format in docs/assets.md); problems go to `errors`.
SpriteSheet parseSpriteSheet(std::string_view text, std::string name, const std::string& file,
                             SourceErrors& errors);

}  // namespace wildhop::assetc
