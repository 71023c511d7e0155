#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

/// The on-screen move, jump and fire buttons (the children of its object) are for fingers:
/// they step aside while the player uses the keyboard or a gamepad, and come back at the
/// first touch. A key pressed while a finger still holds a button leaves them be, so that
/// the button's release is not lost.
class OnScreenControls final : public Behaviour {
    WILDHOP_COMPONENT(OnScreenControls)

public:
    /// Takes the buttons: the object's children at start.
    void onStart() override;
    /// Hides the buttons at a key, shows them at a touch.
    void onFrame() override;
    /// Whether the buttons are shown.
    bool shown() const { return isShown; }

private:
    void show(bool on);

    std::vector<Ref<SceneObject>> buttons;
    bool isShown = true;
};

}  // namespace wildhop
