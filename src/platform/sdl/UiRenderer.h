#pragma once

#include <vector>

#include "platform/ui/UiTree.h"

namespace wildhop {

class GeometryBatch;
class SpriteAtlas;
class TextCache;
class UiTouchInput;

/// Draws the UI over the world in screen space: pictures (a sprite stretched over the
/// rectangle, or a flat colour for a panel without one) and text labels. Buttons show when
/// they are held down or not interactable.
class UiRenderer {
public:
    UiRenderer(const SpriteAtlas& atlas, TextCache& text) : atlas_(atlas), text_(text) {}

    /// Draws `nodes` (from collectUi, for this output) into `batch`; `touches` may be null.
    void draw(const std::vector<UiNode>& nodes, float scale, int height, GeometryBatch& batch,
              const UiTouchInput* touches);

private:
    const SpriteAtlas& atlas_;
    TextCache& text_;
};

}  // namespace wildhop
