#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/sdl/DrawOrder.h"
#include "platform/sdl/ParticleField.h"
#include "platform/sdl/SpriteAtlas.h"

namespace wildhop {

class AnimationLibrary;
class Engine;
class GeometryBatch;
class LineRenderer;
class SpriteRenderer;
class TileLayer;
struct ParticleEffectDefinition;

/// Draws the scene's world: sprites, tile layers and line renderers back to front by sorting
/// layer and order, then the particles above them, through the camera.
class WorldRenderer {
public:
    WorldRenderer(const SpriteAtlas& atlas, const AnimationLibrary& animations,
                  std::vector<std::string> sortingLayers);

    /// Draws one frame of `engine`'s scene into `batch` for an output of `width` x `height`
    /// pixels, and advances the particles by the frame's game time.
    void draw(Engine& engine, GeometryBatch& batch, int width, int height);
    const ParticleField& particles() const { return particles_; }

private:
    enum class Kind : uint8_t { Sprite, Tiles, Line };
    struct Item {
        Kind kind;
        const void* component;  // owned by its scene object, valid for this frame
    };
    void collect(Engine& engine);
    void emitParticles(Engine& engine, float dt);
    void drawSprite(const SpriteRenderer& s, GeometryBatch& batch) const;
    void drawTiles(const TileLayer& t, GeometryBatch& batch) const;
    void drawLine(const LineRenderer& l, GeometryBatch& batch) const;
    void drawParticles(GeometryBatch& batch) const;
    Vec2 toSdl(Vec2 world) const;
    bool visible(Vec2 lo, Vec2 hi) const;
    void missing(const std::string& sprite) const;

    const SpriteAtlas& atlas_;
    const AnimationLibrary& animations_;
    SortingLayers layers_;
    ParticleField particles_;
    std::unordered_map<uint64_t, uint32_t> playsSeen_;  // effect handle -> plays drawn
    std::vector<const ParticleEffectDefinition*> effects_;
    std::string scene_;
    std::vector<Item> items_;
    std::vector<DrawKey> keys_;
    mutable std::vector<Vec2> linePoints_, lineOffsets_;  // scratch, kept to spare allocations
    mutable std::set<std::string, std::less<>> missingSprites_;
    CameraView view_{{0, 0}, 5, 1, 1};
    Vec2 viewMin_, viewMax_;
    float height_ = 1;
};

}  // namespace wildhop
