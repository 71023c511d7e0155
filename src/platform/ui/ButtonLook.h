#pragma once

#include "platform/Math.h"

namespace wildhop {

/// How a button shows its state: a held button is drawn darker, one that is not
/// interactable darker still and half see-through. A label or icon on a button takes the
/// same shade and also the see-through of the button's own face, so a faded button never
/// carries a bright label.
struct ButtonLook {
    static constexpr float kHeldShade = 0.7f;
    static constexpr float kDisabledShade = 0.55f;
    static constexpr float kDisabledAlpha = 0.6f;

    bool interactable = true;
    bool held = false;
    /// The alpha of the button's own face (its Image's tint), 1 when it has none.
    float faceAlpha = 1;

    /// The colour to draw the button's own face with, from its tint.
    Color face(Color tint) const { return shade(tint); }
    /// The colour to draw a label or an icon on the button with, from its own colour.
    Color onFace(Color own) const {
        Color c = shade(own);
        c.a *= faceAlpha;
        return c;
    }

private:
    Color shade(Color c) const {
        if (!interactable) {
            return {c.r * kDisabledShade, c.g * kDisabledShade, c.b * kDisabledShade,
                    c.a * kDisabledAlpha};
        }
        if (held) {
            return {c.r * kHeldShade, c.g * kHeldShade, c.b * kHeldShade, c.a};
        }
        return c;
    }
};

}  // namespace wildhop
