/*
 * Changes scenes in two stages: `LoadLevel` accepts or refuses at once, and the routine it starts
 * waits, loads and activates. `loading` joins the two, turning away further requests until a
 * failed load clears it.
 */
#include "menus/LoadingScreen.h"

#include "menus/MenuHelpers.h"
#include "platform/Engine.h"

namespace wildhop {

using menus::setShown;

namespace {
constexpr float kWaitBeforeLoad = 1.0f;
constexpr float kReadyProgress = 0.9f;
}  // namespace

void LoadingScreen::describe(Fields& f) {
    f("loadingScreen", loadingScreen);
    f("loadingText", loadingText);
}

void LoadingScreen::onStart() {
    text.show(loadingText.get());
}

void LoadingScreen::onFrame() {
    text.advance(engine().time().deltaTime(), loadingText.get());
}

bool LoadingScreen::LoadLevel(const std::string& level) {
    if (loading) {
        return false;
    }
    // Checked before anything is shown, so a refusal leaves no overlay behind.
    if (!engine().scenes().find(level)) {
        engine().log().write("No scene \"" + level + "\" yet; staying here");
        return false;
    }
    // Set before the routine starts, so a second request during the one-second wait is already
    // refused.
    loading = true;
    setShown(loadingScreen, true);
    startRoutine(LoadlevelProgress(level));
    return true;
}

Routine LoadingScreen::LoadlevelProgress(std::string level) {
    co_await wait(kWaitBeforeLoad);
    ao = engine().loadSceneInBackground(level);
    if (!ao) {
        // The scene's content failed its check (the engine logged why): stay, and let the
        // player go on here rather than behind an overlay that never ends.
        setShown(loadingScreen, false);
        // Cleared so that a later request can be taken.
        loading = false;
        co_return;
    }
    // Activation is held back here and released from the loop, which looks at the load once per
    // frame.
    ao->setAllowActivation(false);
    for (;;) {
        if (ao->isDone()) {
            ao->setAllowActivation(true);
            co_return;
        }
        if (ao->progress() == kReadyProgress) {
            ao->setAllowActivation(true);
        }
        co_await nextFrame();
    }
}

LoadingScreen* firstLoadingScreen(Engine& engine) {
    return engine.findFirst<LoadingScreen>();
}

}  // namespace wildhop
