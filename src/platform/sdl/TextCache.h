#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/sdl/SdlHandles.h"

namespace wildhop {

/// Text drawn with SDL_ttf into white textures (tinted when drawn), kept while they are in
/// use. Without a font file nothing is drawn and one note says so.
class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // owned by the cache; valid until endFrame()
        int width = 0;
        int height = 0;
    };

    /// `fontFile` empty: the first of the known system fonts that exists.
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    /// The text at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks).
    Line get(const std::string& text, int pixelSize, int wrapWidth);
    /// Drops the texts not asked for in this frame.
    void endFrame();
    bool hasFont() const { return !fontFile_.empty(); }

    /// The font used when none is given: the game's own (assets/font.ttf) or a system font.
    static std::filesystem::path findFont(const std::filesystem::path& assetFolder);

private:
    TTF_Font* font(int pixelSize);
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        uint64_t usedFrame = 0;
    };
    SDL_Renderer* renderer_;  // owned by the canvas
    std::filesystem::path fontFile_;
    std::map<int, FontPtr> fonts_;
    std::map<std::tuple<std::string, int, int>, Entry> entries_;
    uint64_t frame_ = 1;
    bool noted_ = false;
};

}  // namespace wildhop
