#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class PlayerController;

/// A spring pad: the player's landing squashes it over three frames, then throws the
/// player up with a fixed push. It springs back half a second after the player leaves.
class SpringController final : public Behaviour {
    WILDHOP_COMPONENT(SpringController)

private:
    bool isSpring = false;
    Ref<PlayerController> player;

public:
    bool IsSpring() const { return isSpring; }
    /// Sets the pad back to its full size.
    void NormalScale();

    /// Finds the player.
    void onStart() override;
    /// The squash, and the throw at its end.
    void onFrame() override;
    /// The player (not hurt) lands: the squash begins.
    void onContactBegin(const Contact& contact) override;
    /// The player leaves: no throw, and the pad springs back after 0.5 s.
    void onContactEnd(const Contact& contact) override;
};

}  // namespace wildhop
