#pragma once

#include <functional>

namespace wildhop {

class Engine;

/// Where the game asks for ads until the ad orchestrator joins the game. Every hook is
/// empty by default, so a request does nothing; the orchestrator (or a test) sets them and
/// clears them again when it goes away.
struct AdsSeam {
    /// Called for each interstitial asked for (a lost attempt, a won level).
    std::function<void(Engine&)> showInterstitial;
    /// Called for each rewarded video asked for (the continue offer's video button, the
    /// map's free coins).
    std::function<void(Engine&)> showRewardedAd;
    /// Called when a menu wants the banner shown (the home screen, the map).
    std::function<void(Engine&)> showBanner;
    /// Called when a menu wants the banner hidden (leaving the map or the home screen).
    std::function<void(Engine&)> hideBanner;
    /// Called for the interstitial of the first network, asked for by the home screen's
    /// play button (its backup chain is the orchestrator's business).
    std::function<void(Engine&)> showInterstitialKelvo;
    /// Called once the first scene has switched to the home screen: the full-screen
    /// splash.
    std::function<void(Engine&)> showSplashTormel;

    /// Asks for an interstitial.
    void ShowInterstitial(Engine& engine) const;
    /// Asks for a rewarded video.
    void ShowRewardedAd(Engine& engine) const;
    /// Asks for the banner.
    void ShowBanner(Engine& engine) const;
    /// Hides the banner.
    void HideBanner(Engine& engine) const;
    /// Asks for the first network's interstitial.
    void ShowInterstitialKelvo(Engine& engine) const;
    /// Asks for the splash.
    void ShowSplashTormel(Engine& engine) const;
};

/// The game's one seam.
AdsSeam& adsSeam();

}  // namespace wildhop
