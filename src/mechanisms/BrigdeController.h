#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// A sinking bridge: sinks at 2 units per second while the player stands in its zone, and
/// never rises again.
class BrigdeController final : public Behaviour {
    WILDHOP_COMPONENT(BrigdeController)

private:
    bool isMove = false;

public:
    bool IsMove() const { return isMove; }
    /// Sinks while the player is on it.
    void onStep() override;
    /// The player (not hurt) steps on: it sinks.
    void onOverlapBegin(Collider& other) override;
    /// The player (not hurt) steps off: it stops.
    void onOverlapEnd(Collider& other) override;
};

}  // namespace wildhop
