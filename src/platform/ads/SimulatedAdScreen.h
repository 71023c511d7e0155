#pragma once

#include <functional>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"

namespace wildhop {

class Engine;

/// Counts down in real time (ads run on while the game is paused) and then runs its call
/// once and removes its object. Optionally shows the whole seconds left on a label.
class SimulatedAdTimer final : public Behaviour {
    WILDHOP_COMPONENT(SimulatedAdTimer)

public:
    /// Seconds left.
    float remaining = 0;
    /// Run once, with true when the ad's close button ended it early.
    std::function<void(bool closedEarly)> onDone;
    /// Shows "<countdownText> N" while counting; may be empty.
    Ref<Text> countdown;
    std::string countdownText;

    void onFrame() override;
    /// Ends now: runs the call (if it has not run) and removes the object.
    void finish(bool closedEarly);

private:
    void showCountdown();

public:
    /// The time scale to put back at the end; negative when the game was not paused.
    float restoreTimeScale = -1;
    /// Holds the back key away from the game until the ad ends.
    void captureBack();

private:
    int shownSeconds_ = -1;
    bool done_ = false;
    bool capturingBack_ = false;
};

/// How a simulated ad looks: the network's name, the kind of ad and its colour.
struct AdLook {
    std::string network;
    std::string kind;
    Color colour;
    /// The countdown's words ("Reward in", "Closes in").
    std::string countdownText = "Closes in";
    /// The game stands still underneath, as a phone pauses an app behind a video: time
    /// scale 0 while it is up, the earlier scale back after (unless something else changed
    /// the scale meanwhile).
    bool pausesGame = false;
};

/// A full-screen ad drawn over everything (kept across scene loads; its backdrop takes every
/// touch): a labelled panel, a countdown and a close button named "AdCloseButton". After
/// `seconds`, or at a tap on the close button, it goes away and `onEnd(closedEarly)` runs.
Ref<SceneObject> openAdScreen(Engine& engine, const AdLook& look, float seconds,
                              std::function<void(bool closedEarly)> onEnd);

/// A hidden banner strip at the bottom of the screen, kept across scene loads.
Ref<SceneObject> makeAdBanner(Engine& engine, const std::string& name, const AdLook& look);

/// Runs `call` on the main thread after `seconds` of real time (the next frame for 0).
void runAfterSeconds(Engine& engine, float seconds, std::function<void()> call);

}  // namespace wildhop
