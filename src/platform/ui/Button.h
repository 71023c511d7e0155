#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace wildhop {

/// An on-screen button: tap, press and release handlers and an interactable flag.
/// Handlers run only while the button's object is active and the button is interactable.
class Button final : public Component {
    WILDHOP_COMPONENT(Button)

public:
    using Handler = std::function<void()>;
    Button() = default;
    void describe(Fields& f) override { f("interactable", interactable); }

    bool interactable = true;
    std::vector<Handler> onTap;
    std::vector<Handler> onPress;
    std::vector<Handler> onRelease;

    void press() { run(onPress); }
    void release() { run(onRelease); }
    void tap() { run(onTap); }

private:
    void run(const std::vector<Handler>& handlers);
};

}  // namespace wildhop
