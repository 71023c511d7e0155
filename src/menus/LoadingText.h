#pragma once

#include <array>
#include <string>

#include "platform/ui/Text.h"

namespace wildhop {

/// The animated label of a loading overlay: "LOADING." → "LOADING.." → "LOADING..." and
/// round again, one step each time more than half a second has passed. Both loaders keep
/// one; it runs every frame whether or not the overlay is shown.
struct LoadingText {
    /// The three texts, in the order shown.
    std::array<std::string, 3> textList{"LOADING.", "LOADING..", "LOADING..."};
    /// Which text is shown.
    int index = 0;
    /// Seconds since the text last changed.
    float time = 0;

    /// Puts the current text on `label` (null is ignored).
    void show(Text* label) const;
    /// Adds `frameTime` and steps to the next text once more than 0.5 s has passed.
    void advance(float frameTime, Text* label);
};

}  // namespace wildhop
