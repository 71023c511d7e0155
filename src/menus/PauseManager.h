#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace wildhop {

/// The pause menu panel of every level: its buttons hand over to the level controller
/// (which opens and closes the panel and stops and runs game time); it toggles the sound
/// and writes the level's title when the level starts.
class PauseManager final : public Behaviour {
    WILDHOP_COMPONENT(PauseManager)

public:
    /// The sound button's sound-on picture; shown while sound is on.
    Ref<SceneObject> soundOn;
    /// The menu's level title.
    Ref<Text> levelText;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;
    /// The menu's buttons.
    void describeOperations(Operations& ops) override;

private:
    int mute = 0;
    bool isMute = false;

public:
    /// The sound picture and the level's title.
    void onStart() override;

    /// To the world map.
    void BackToMap();
    /// To the home screen.
    void BackToHome();
    /// A fresh attempt at the level.
    void Replay();
    /// Back to play.
    void Resume();
    /// Sound on or off (the same saved setting as on the home screen).
    void ChangeSound();
};

}  // namespace wildhop
