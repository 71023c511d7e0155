#pragma once

#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/Input.h"

namespace wildhop {

/// A button event worked out from touches.
struct ButtonEvent {
    enum class Kind { Press, Release, Tap };
    HandleId button;
    Kind kind = Kind::Press;
    bool operator==(const ButtonEvent&) const = default;
};

/// Follows each finger from the button it went down on to the moment it lifts. A finger
/// presses the button under it when it goes down and releases that same button when it
/// lifts, wherever it is then; lifting over the same button is also a tap. Fingers are
/// independent, so one can hold a move button while another taps jump.
class TouchButtons {
public:
    /// The button under a screen point (empty for none).
    using HitTest = std::function<HandleId(Vec2)>;

    /// This frame's touches (as Input holds them) in, this frame's button events out.
    std::vector<ButtonEvent> update(const std::vector<Touch>& touches, const HitTest& hit);
    /// Some finger that went down on `button` is still down.
    bool isHeld(HandleId button) const;

private:
    struct Finger {
        int id;
        HandleId button;
        bool down;    // still on the screen this frame
        bool lifted;  // lifted this frame
    };
    Finger* find(int id);
    std::vector<Finger> fingers_;
};

}  // namespace wildhop
