#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/AdsSeam.h"
#include "menus/LoadingScreen.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"

namespace wildhop::testing {

// Small menu scenes built in code, shared by the menu and consent tests.

/// Records every ad request of the menus (game time of each) while it lives.
class MenuAdsSpy {
public:
    MenuAdsSpy() {
        AdsSeam& seam = adsSeam();
        seam.showBanner = [this](Engine& e) { bannersShown.push_back(e.time().time()); };
        seam.hideBanner = [this](Engine& e) { bannersHidden.push_back(e.time().time()); };
        seam.showInterstitialKelvo = [this](Engine& e) {
            interstitials.push_back(e.time().time());
            overlayUpAtInterstitial = overlayUp(e);
        };
        seam.showSplashTormel = [this](Engine& e) {
            splashes.push_back(e.time().time());
            sceneAtSplash = e.sceneName();
        };
        seam.showRewardedAd = [this](Engine& e) { rewarded.push_back(e.time().time()); };
    }
    ~MenuAdsSpy() { adsSeam() = AdsSeam{}; }
    MenuAdsSpy(const MenuAdsSpy&) = delete;
    MenuAdsSpy& operator=(const MenuAdsSpy&) = delete;

    std::vector<float> bannersShown, bannersHidden, interstitials, splashes, rewarded;
    bool overlayUpAtInterstitial = false;
    std::string sceneAtSplash;

private:
    static bool overlayUp(Engine& e) {
        LoadingScreen* screen = firstLoadingScreen(e);
        return screen && screen->loadingScreen && screen->loadingScreen->activeSelf();
    }
};

/// A loading overlay: the screen on an object named "Loader", its panel "Overlay"
/// (inactive) and the label "LoadingText" inside.
inline LoadingScreen& addLoadingScreen(Engine& e) {
    SceneObject& o = e.createObject("Loader");
    SceneObject& overlay = e.createObject("Overlay", &o.transform());
    overlay.setActive(false);
    auto& screen = o.add<LoadingScreen>();
    screen.loadingScreen = &overlay;
    screen.loadingText = &e.createObject("LoadingText", &overlay.transform()).add<Text>();
    return screen;
}

/// Registers scenes that each hold only a marker object named after the scene.
inline void addMarkedScenes(Engine& e, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        std::string name = n;
        e.scenes().add(name, [name](Engine& engine) { engine.createObject("In" + name); });
    }
}

inline bool shown(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}

/// Frames for `seconds` of game time at the engine's frame time.
inline int framesFor(const Engine& e, float seconds) {
    return static_cast<int>(seconds / e.frameTime() + 0.5f);
}

}  // namespace wildhop::testing
