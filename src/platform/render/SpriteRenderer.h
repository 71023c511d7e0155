#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// Draws one sprite of an atlas at its object, tinted, flipped and sorted.
class SpriteRenderer final : public Component {
    WILDHOP_COMPONENT(SpriteRenderer)

public:
    SpriteRenderer() = default;
    void describe(Fields& f) override {
        f.asset("sprite", sprite, AssetKind::Sprite);
        f("color", color);
        f("flipX", flipX);
        f("flipY", flipY);
        f("sortingLayer", sortingLayer);
        f("sortingOrder", sortingOrder);
        f("visible", visible);
    }

    /// Sprite name in the atlases ("" draws nothing).
    std::string sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    /// One of the sorting layers of the content settings ("Default", "Player", ...).
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool visible = true;
};

}  // namespace wildhop
