#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace wildhop {

/// Collects textured, coloured quads and draws each run that shares a texture with one
/// SDL_RenderGeometry call. Positions are SDL pixels (origin top left).
class GeometryBatch {
public:
    /// One corner: pixel position and texture coordinate (0 to 1).
    struct Corner {
        Vec2 pixel;
        Vec2 uv;
    };

    /// Draws with `renderer`, which must outlive the batch.
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Adds a quad given corner by corner around its edge; `texture` null draws flat colour.
    void quad(SDL_Texture* texture, const Corner (&corners)[4], Color color);
    /// Draws what is pending.
    void flush();
    /// Draw calls made since the last resetStats (for the benchmark).
    uint32_t drawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

private:
    SDL_Renderer* renderer_;          // owned by the canvas
    SDL_Texture* texture_ = nullptr;  // of the pending run; owned by the atlas or text cache
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    uint32_t drawCalls_ = 0;
};

/// A colour as SDL's bytes.
SDL_Color toSdlColor(Color c);

}  // namespace wildhop
