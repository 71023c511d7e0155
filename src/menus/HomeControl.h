#pragma once

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace wildhop {

/// The home screen: play (on to the world map), rate (the store page), exit and the sound
/// toggle. The back key quits from here.
class HomeControl final : public Behaviour {
    WILDHOP_COMPONENT(HomeControl)

public:
    /// The sound button's sound-on picture; shown while sound is on.
    Ref<SceneObject> soundOn;
    /// The fields set in the scene editor.
    void describe(Fields& f) override;
    /// The screen's buttons.
    void describeOperations(Operations& ops) override;

private:
    int mute = 0;
    bool isMute = false;

public:
    /// The banner half a second later, the menu music and the sound picture.
    void onStart() override;
    /// The back key quits.
    void onFrame() override;

    /// On to the world map behind the loading overlay, with the banner hidden and an
    /// interstitial asked for.
    void PlayGame();
    /// Opens the store page of the game.
    void RateGame();
    /// Quits.
    void ExitGame();
    /// Sound on or off.
    void ChangeSound();

    /// Half a second, then the banner.
    Routine showBanner();
};

}  // namespace wildhop
