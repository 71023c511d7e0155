#pragma once

#include "platform/Math.h"

namespace wildhop {

/// A rectangle in screen pixels, origin at the bottom left (as touches are).
struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;

    /// Edges count as inside, so a touch on a button's border hits it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr float right() const { return x + w; }
    constexpr float top() const { return y + h; }
};

}  // namespace wildhop
