#pragma once

#include "platform/ui/TouchButtons.h"

namespace wildhop {

class Engine;

/// Turns the fingers in the engine's input into Button press, release and tap calls,
/// delivered after the frame's updates (engine.queueUiEvent), as scripted input does.
class UiTouchInput {
public:
    /// Call from the input feed, after this frame's touches are in engine.input().
    void update(Engine& engine);
    /// Some finger is holding `button` down (for drawing it pressed).
    bool isHeld(HandleId button) const { return tracker_.isHeld(button); }

private:
    TouchButtons tracker_;
};

}  // namespace wildhop
