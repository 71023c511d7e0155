#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace wildhop {

class GameController;

/// A checkpoint, or the level's goal when its object is named "Target": the unhurt player's
/// first pass raises the flag and marks a checkpoint reached. A checkpoint becomes the
/// respawn point; the goal wins the level one second later instead.
class CheckpointControl final : public Behaviour {
    WILDHOP_COMPONENT(CheckpointControl)

private:
    Ref<GameController> gameControl;

public:
    /// The flag: hidden on start, shown and raised when the checkpoint is passed.
    Ref<SceneObject> flag;

private:
    bool isFlagMove = false;

public:
    /// The flag's lowest world y.
    float minY = 0;
    /// The flag's highest world y, where it stops rising.
    float maxY = 0;
    void describe(Fields& f) override;

private:
    bool isTriggered = false;

public:
    /// Hides the flag and finds the level controller.
    void onStart() override;
    /// Keeps the flag within its range and raises it at 5 units per second.
    void onFrame() override;
    /// The unhurt player passes the checkpoint; it reacts only once.
    void onOverlapBegin(Collider& other) override;

    /// The goal's win, one second after it was passed.
    Routine NextLevel();
};

}  // namespace wildhop
