#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wildhop {

/// One sprite of the atlas: where its pixels are and how it sits in the world.
struct SpriteInfo {
    std::string name;  // "<sheet>/<frame>", e.g. "player/idle"
    int x = 0;         // left edge in the atlas image, pixels
    int y = 0;         // top edge in the atlas image, pixels (image rows run downwards)
    int w = 0;
    int h = 0;
    float pivotX = 0.5f;  // fraction of the width from the left edge
    float pivotY = 0.5f;  // fraction of the height from the bottom edge
    float pixelsPerUnit = 16;
};

/// One sound clip: a 16-bit mono WAV file.
struct ClipInfo {
    std::string name;  // file stem, e.g. "jump", "level_music_a"
    std::filesystem::path file;
    float seconds = 0;
    bool loop = false;  // music made to loop seamlessly
};

/// The compiled assets of a folder (atlas.json, atlas.png, sounds.json and the WAV files), as
/// written by wildhop_assetc. Never throws; a missing or bad file is one error line.
class AssetCatalog {
public:
    /// The folder the build compiled the assets into (WILDHOP_ASSET_DIR).
    static std::filesystem::path defaultFolder();

    /// Loads the catalog of `folder`, replacing what was loaded. On failure it is empty and
    /// error() says which file, entry and field is wrong.
    bool load(const std::filesystem::path& folder);
    /// "" after a successful load.
    const std::string& error() const { return error_; }
    bool loaded() const { return loaded_; }

    /// The sprite of that name, or null. Valid until the next load.
    const SpriteInfo* sprite(std::string_view name) const;
    bool hasSprite(std::string_view name) const { return sprite(name) != nullptr; }
    /// The clip of that name, or null. Valid until the next load.
    const ClipInfo* clip(std::string_view name) const;
    bool hasClip(std::string_view name) const { return clip(name) != nullptr; }
    /// Every name, sorted.
    std::vector<std::string> spriteNames() const;
    std::vector<std::string> clipNames() const;

    /// The atlas image file and its size in pixels.
    const std::filesystem::path& atlasImage() const { return atlasImage_; }
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }

private:
    bool loadAtlas(const std::filesystem::path& folder);
    bool loadSounds(const std::filesystem::path& folder);
    bool fail(std::string message);

    std::map<std::string, SpriteInfo, std::less<>> sprites_;
    std::map<std::string, ClipInfo, std::less<>> clips_;
    std::filesystem::path atlasImage_;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    std::string error_;
    bool loaded_ = false;
};

}  // namespace wildhop
