#pragma once

#include <functional>

namespace wildhop {

class Engine;

/// Where the level asks for ads until the ad orchestrator joins the game. Both hooks are
/// empty by default, so a request does nothing; the orchestrator (or a test) sets them and
/// clears them again when it goes away.
struct AdsSeam {
    /// Called for each interstitial asked for (a lost attempt, a won level).
    std::function<void(Engine&)> showInterstitial;
    /// Called for each rewarded video asked for (the continue offer's video button).
    std::function<void(Engine&)> showRewardedAd;

    /// Asks for an interstitial.
    void ShowInterstitial(Engine& engine) const;
    /// Asks for a rewarded video.
    void ShowRewardedAd(Engine& engine) const;
};

/// The game's one seam.
AdsSeam& adsSeam();

}  // namespace wildhop
