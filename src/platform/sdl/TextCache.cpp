/*
 * Renders strings to textures and keeps them by text, pixel size and wrap width. get() finds or
 * makes an entry and stamps it with the current frame number; endFrame() drops entries with an
 * older stamp and moves the number on. It belongs after all of a frame's drawing, once per frame.
 * Fonts are opened once per size and stay open.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>

#include "platform/sdl/FrontEndNote.h"

namespace wildhop {

namespace {
constexpr int kMinPixelSize = 6;
constexpr int kMaxPixelSize = 400;
}  // namespace

std::filesystem::path TextCache::findFont(const std::filesystem::path& assetFolder) {
    const std::filesystem::path candidates[] = {
        assetFolder / "font.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    // Passing an error code keeps a path that can't be checked from throwing; it just counts as no
    // file.
    std::error_code ec;
    for (const auto& c : candidates) {
        if (!c.empty() && std::filesystem::is_regular_file(c, ec)) {
            return c;
        }
    }
    return {};
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

TTF_Font* TextCache::font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        return it->second.get();
    }
    FontPtr f(TTF_OpenFont(fontFile_.string().c_str(), pixelSize));
    // noted_ is shared with get(), so one cache prints at most one note about fonts.
    if (!f && !noted_) {
        noted_ = true;
        frontEndNote("cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
    }
    // A failed open is stored as null too, so it is not tried again on every call.
    return fonts_.emplace(pixelSize, std::move(f)).first->second.get();
}

TextCache::Line TextCache::get(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty() || fontFile_.empty()) {
        if (fontFile_.empty() && !text.empty() && !noted_) {
            noted_ = true;
            frontEndNote("no font found; text labels are not drawn");
        }
        return {};
    }
    // Clamped before the key is built, so sizes 3 and 6 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    wrapWidth = std::max(0, wrapWidth);
    auto key = std::make_tuple(text, pixelSize, wrapWidth);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (TTF_Font* f = font(pixelSize)) {
            SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth)));
            if (s) {
                e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
                e.width = s->w;
                e.height = s->h;
                SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        // Stored even when rendering failed, so a text asked for every frame is not retried each
        // time; callers get a null texture.
        it = entries_.emplace(std::move(key), std::move(e)).first;
    }
    it->second.usedFrame = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextCache::endFrame() {
    // A text last asked for in frame 5 survives that frame's end and is dropped at the end of
    // frame 6.
    std::erase_if(entries_, [this](const auto& e) { return e.second.usedFrame != frame_; });
    ++frame_;
}

}  // namespace wildhop
