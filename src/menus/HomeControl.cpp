/*
 * Connects the home screen's buttons and the back key to scene change, store page, quit and sound.
 * `onStart` must run before a sound tap, since it fills `mute` from the saved setting and
 * `ChangeSound` passes that on. The banner comes from a delayed routine, so it appears after the
 * rest of the screen is set up.
 */
#include "menus/HomeControl.h"

#include "control/AdsSeam.h"
#include "control/AudioController.h"
#include "control/Tracks.h"
#include "menus/LoadingScreen.h"
#include "menus/MenuHelpers.h"
#include "platform/Engine.h"

namespace wildhop {

namespace {
constexpr const char* kMapScene = "LevelManager";
constexpr float kBannerDelay = 0.5f;
}  // namespace

void HomeControl::describe(Fields& f) {
    f("soundOn", soundOn);
}

void HomeControl::describeOperations(Operations& ops) {
    ops("PlayGame", &HomeControl::PlayGame);
    ops("RateGame", &HomeControl::RateGame);
    ops("ExitGame", &HomeControl::ExitGame);
    ops("ChangeSound", &HomeControl::ChangeSound);
}

void HomeControl::onStart() {
    startRoutine(showBanner());
    if (AudioController* audio = AudioController::Instance()) {
        audio->MusicPlay(kMenuTrack);
    }
    mute = menus::showSavedSound(engine(), soundOn);
}

void HomeControl::onFrame() {
    if (engine().input().pressed(Key::Back)) {
        ExitGame();
    }
}

void HomeControl::PlayGame() {
    menus::click();
    LoadingScreen* loader = firstLoadingScreen(engine());
    if (!loader) {
        engine().log().write("The home screen has no LoadingScreen");
        return;
    }
    // The result decides the ads: a refused request, such as a second tap during the load, leaves
    // the banner up and asks for no interstitial.
    if (!loader->LoadLevel(kMapScene)) {
        return;  // already on the way, or no map: the screen stays as it is
    }
    adsSeam().HideBanner(engine());
    adsSeam().ShowInterstitialKelvo(engine());
}

void HomeControl::RateGame() {
    engine().app().openAddress(engine().app().storePage(), engine().log());
}

void HomeControl::ExitGame() {
    engine().app().quit();
}

void HomeControl::ChangeSound() {
    isMute = menus::toggleSound(engine(), soundOn, mute);
}

Routine HomeControl::showBanner() {
    co_await wait(kBannerDelay);
    adsSeam().ShowBanner(engine());
}

}  // namespace wildhop
