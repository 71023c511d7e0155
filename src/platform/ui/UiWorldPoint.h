#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Keeps a UI object's transform at the world point under its on-screen rectangle's centre,
/// seen through the main camera, so world objects can fly to it (a collected coin to the
/// coin counter's icon). Laid out for the engine's screen, headless runs included.
class UiWorldPoint final : public Behaviour {
    WILDHOP_COMPONENT(UiWorldPoint)

public:
    UiWorldPoint() = default;
    void onStart() override { follow(); }
    void onFrame() override { follow(); }

private:
    void follow();
};

}  // namespace wildhop
