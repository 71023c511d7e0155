#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wildhop {

/// A text label of the UI.
class Text final : public Component {
    WILDHOP_COMPONENT(Text)

public:
    Text() = default;
    void describe(Fields& f) override {
        f("text", text);
        f("color", color);
        f("fontSize", fontSize);
    }

    std::string text;
    Color color = Color::white();
    int fontSize = 32;
};

}  // namespace wildhop
