#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// A picture of the UI (also the background of panels and buttons): a swappable sprite
/// and a tint.
class Image final : public Component {
    WILDHOP_COMPONENT(Image)

public:
    Image() = default;
    void describe(Fields& f) override {
        f.asset("sprite", sprite, AssetKind::Sprite);
        f("color", color);
    }

    std::string sprite;
    Color color = Color::white();
};

}  // namespace wildhop
