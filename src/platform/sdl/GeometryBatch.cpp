#include "platform/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace wildhop {

namespace {
// Keeps one call's buffers in the caches and well under any index limits.
constexpr size_t kMaxQuads = 8192;
// Far beyond any screen; corners past it come from a world gone wrong (NaN, 1e38) and are
// not handed to the renderer, which converts them to whole pixels.
constexpr float kMaxPixel = 1e6f;

Uint8 toByte(float v) {
    if (!(v > 0)) {  // NaN included
        return 0;
    }
    return static_cast<Uint8>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

bool placeable(const GeometryBatch::Corner& k) {
    return std::fabs(k.pixel.x) <= kMaxPixel && std::fabs(k.pixel.y) <= kMaxPixel &&
           std::isfinite(k.uv.x) && std::isfinite(k.uv.y);
}
}  // namespace

SDL_Color toSdlColor(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void GeometryBatch::quad(SDL_Texture* texture, const Corner (&corners)[4], Color color) {
    if (texture != texture_ || vertices_.size() >= kMaxQuads * 4) {
        flush();
        texture_ = texture;
    }
    SDL_Color c = toSdlColor(color);
    if (c.a == 0 || !std::all_of(std::begin(corners), std::end(corners), placeable)) {
        return;
    }
    int base = static_cast<int>(vertices_.size());
    for (const Corner& k : corners) {
        vertices_.push_back({{k.pixel.x, k.pixel.y}, c, {k.uv.x, k.uv.y}});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void GeometryBatch::flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace wildhop
