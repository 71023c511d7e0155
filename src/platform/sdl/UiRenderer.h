#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/sdl/SpriteAtlas.h"
#include "platform/ui/UiTree.h"

namespace wildhop {

class GeometryBatch;
class Text;
class TextCache;
class UiTouchInput;

/// Draws the UI over the world in screen space: pictures (a sprite stretched over the
/// rectangle, or a flat colour for a panel without one) and text labels. Buttons show when
/// they are held down or not interactable. Labels are drawn in the game's pixel font (the
/// atlas's "font/c<code>" glyphs) at a whole number of screen pixels per font pixel; an atlas
/// without that font falls back to the system font.
class UiRenderer {
public:
    UiRenderer(const SpriteAtlas& atlas, TextCache& text);

    /// Draws `nodes` (from collectUi, for this output) into `batch`; `touches` may be null.
    void draw(const std::vector<UiNode>& nodes, float scale, int height, GeometryBatch& batch,
              const UiTouchInput* touches);

private:
    // Draws a label in the pixel font; false when the atlas has no pixel font.
    bool drawPixelText(const Text& text, const UiBox& box, float scale, int height, Color color,
                       GeometryBatch& batch) const;

    const SpriteAtlas& atlas_;
    TextCache& text_;
    // The pixel font's glyphs by character code from 32 ('space') to 126, found once.
    std::array<std::optional<SpriteAtlas::Region>, 95> glyphs_;
    bool pixelFont_ = false;
};

}  // namespace wildhop
