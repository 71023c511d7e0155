#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// A boss level's music: in its first frame, once the level has started its own track,
/// the sound service switches to the boss track and the boss roars.
class BossTrack final : public Behaviour {
    WILDHOP_COMPONENT(BossTrack)

public:
    void onFrame() override;

private:
    bool playing = false;
};

}  // namespace wildhop
