#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// A screen-space rectangle of the UI, laid out inside its parent's rectangle (the screen for
/// a root). Sizes and offsets are in pixels of the reference resolution (UiLayout), scaled to
/// the screen; anchors and pivot are fractions, (0, 0) being the bottom left.
class UiRect final : public Component {
    WILDHOP_COMPONENT(UiRect)

public:
    UiRect() = default;
    void describe(Fields& f) override;

    /// Where the rectangle hangs in its parent: equal anchors pin a point, different ones
    /// stretch between them.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of the rectangle that sits on the anchor (plus offset).
    Vec2 pivot{0.5f, 0.5f};
    /// Reference pixels, added to the anchors' span.
    Vec2 size{100, 100};
    /// Reference pixels from the anchor to the pivot.
    Vec2 offset{0, 0};
};

}  // namespace wildhop
