#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// A text label of the UI, drawn inside its object's UiRect.
class Text final : public Component {
    WILDHOP_COMPONENT(Text)

public:
    Text() = default;
    void describe(Fields& f) override {
        f("text", text);
        f("color", color);
        f("fontSize", fontSize);
        f("alignment", alignment);
    }

    std::string text;
    Color color = Color::white();
    /// Font size in reference pixels (scaled with the UI).
    int fontSize = 32;
    /// "left", "center" or "right" within the label's rectangle; lines are centred vertically.
    std::string alignment = "center";
};

}  // namespace wildhop
