#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Sprite.h"

namespace wildhop::assetc {

/// Clear pixels around every frame in the atlas, so filtering never bleeds a neighbour in.
inline constexpr int kAtlasPadding = 1;

/// Where one frame landed in the atlas.
struct AtlasEntry {
    std::string name;  // "<sheet>/<frame>"
    int x = 0;         // left edge in pixels
    int y = 0;         // top edge in pixels (image rows run top to bottom)
    int width = 0;
    int height = 0;
    double pivotX = 0.5;
    double pivotY = 0.5;
    int pixelsPerUnit = kDefaultPixelsPerUnit;
};

/// The packed atlas image (RGBA, rows top to bottom) and its entries sorted by name.
struct Atlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<AtlasEntry> entries;
};

/// Packs every frame of every sheet; nothing (and `error` set) when they do not fit.
std::optional<Atlas> buildAtlas(const std::vector<SpriteSheet>& sheets, std::string& error);

/// atlas.json: {"pixelsPerUnit", "image", "width", "height", "sprites": {name: {...}}}.
std::string atlasJson(const Atlas& atlas);

/// The atlas as PNG bytes (stb_image_write; no time stamps, so the same pixels give the same
/// bytes). Empty when encoding fails.
std::vector<uint8_t> encodePng(const Atlas& atlas);

}  // namespace wildhop::assetc
