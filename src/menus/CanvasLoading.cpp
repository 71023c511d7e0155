/*
 * Delays the first scene change behind an overlay: `LoadLevel` shows it and starts a routine that
 * does the rest, while `onFrame` keeps the label animated.
 */
#include "menus/CanvasLoading.h"

#include "control/AdsSeam.h"
#include "menus/MenuHelpers.h"
#include "platform/Engine.h"

namespace wildhop {

using menus::setShown;

void CanvasLoading::describe(Fields& f) {
    f("loadingScreen", loadingScreen);
    f("loadingText", loadingText);
}

void CanvasLoading::onStart() {
    text.show(loadingText.get());
}

void CanvasLoading::onFrame() {
    text.advance(engine().time().deltaTime(), loadingText.get());
}

void CanvasLoading::LoadLevel(const std::string& level) {
    setShown(loadingScreen, true);
    startRoutine(LoadlevelProgress(level));
}

// `level` is taken by value because the routine resumes after the caller's string may be gone.
Routine CanvasLoading::LoadlevelProgress(std::string level) {
    co_await wait(1.0f);
    setShown(loadingScreen, false);
    // An unknown scene is logged by the engine and the first scene stays.
    engine().loadScene(level);
    adsSeam().ShowSplashTormel(engine());
}

}  // namespace wildhop
