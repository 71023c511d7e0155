#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace wildhop {

class AssetCatalog;
struct SpriteInfo;

/// The atlas image on the GPU and the catalog that says where each sprite is in it.
class SpriteAtlas {
public:
    /// A sprite ready to draw: its texture coordinates and its size and pivot in world units.
    struct Region {
        Vec2 uvMin, uvMax;  // uvMin is the top left
        Vec2 size;          // world units at scale 1
        Vec2 pivot;         // fraction from the bottom left
    };

    /// Uploads the catalog's atlas; on failure draws nothing and error() says why.
    SpriteAtlas(SDL_Renderer* renderer, const AssetCatalog& catalog);
    const std::string& error() const { return error_; }
    SDL_Texture* texture() const { return texture_.get(); }
    /// The sprite of that name, or false when the atlas has none.
    bool find(std::string_view name, Region& out) const;

private:
    const AssetCatalog& catalog_;
    TexturePtr texture_;
    float width_ = 1, height_ = 1;
    std::string error_;
};

}  // namespace wildhop
