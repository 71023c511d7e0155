/*
 * Uploads the catalog's atlas image as one texture and turns sprite names into texture coordinates
 * and world sizes. The constructor stops at the first failure with the reason in error_, and
 * without a texture find() returns false for every name. The image's pixel size is kept because
 * find() divides by it.
 */
#include "platform/sdl/SpriteAtlas.h"

#include <SDL_image.h>

#include "platform/assets/AssetCatalog.h"

namespace wildhop {

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, const AssetCatalog& catalog) : catalog_(catalog) {
    if (!catalog.loaded()) {
        error_ = "no assets loaded";
        return;
    }
    SurfacePtr image(IMG_Load(catalog.atlasImage().string().c_str()));
    if (!image) {
        error_ = catalog.atlasImage().string() + ": " + IMG_GetError();
        return;
    }
    texture_.reset(SDL_CreateTextureFromSurface(renderer, image.get()));
    if (!texture_) {
        error_ = catalog.atlasImage().string() + ": " + SDL_GetError();
        return;
    }
    // Pixel art: no smoothing between texels.
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    width_ = static_cast<float>(image->w);
    height_ = static_cast<float>(image->h);
}

bool SpriteAtlas::find(std::string_view name, Region& out) const {
    const SpriteInfo* s = texture_ ? catalog_.sprite(name) : nullptr;
    // An empty sprite counts as not found, and `out` is left untouched.
    if (!s || s->w <= 0 || s->h <= 0) {
        return false;
    }
    out.uvMin = {s->x / width_, s->y / height_};
    out.uvMax = {(s->x + s->w) / width_, (s->y + s->h) / height_};
    // Without a positive scale, 16 pixels make one unit: a 32 x 16 sprite is then 2 x 1 units.
    float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 16;
    out.size = {s->w / ppu, s->h / ppu};
    out.pivot = {s->pivotX, s->pivotY};
    return true;
}

}  // namespace wildhop
