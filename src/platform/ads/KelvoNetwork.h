#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdRequest.h"

namespace wildhop {

/// The main ad network: one interstitial, one banner (the network's standard size, at the
/// bottom of the screen) and the app-wide rewarded video. Every event handler is called on
/// the main thread between frames (an adapter posts them through Engine::mainThread()).
class KelvoNetwork {
public:
    using Event = std::function<void()>;
    virtual ~KelvoNetwork() = default;

    /// Starts the network; its completion is not reported.
    virtual void initialize() = 0;

    /// Creates the interstitial for an ad unit, replacing any earlier one.
    virtual void createInterstitial(const std::string& adUnitId) = 0;
    virtual void onInterstitialClosed(Event handler) = 0;
    virtual void loadInterstitial(const AdRequest& request) = 0;
    virtual bool isInterstitialLoaded() const = 0;
    /// Shows the loaded interstitial; nothing when none is loaded.
    virtual void showInterstitial() = 0;

    /// Creates the banner (standard size, bottom of the screen), not yet loaded.
    virtual void createBanner(const std::string& adUnitId) = 0;
    virtual void loadBanner(const AdRequest& request) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    virtual void onRewardedFailedToLoad(Event handler) = 0;
    /// The player watched enough to earn the reward (comes before closed).
    virtual void onRewarded(Event handler) = 0;
    virtual void onRewardedClosed(Event handler) = 0;
    virtual void loadRewarded(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isRewardedLoaded() const = 0;
    /// Shows the loaded rewarded video; nothing when none is loaded.
    virtual void showRewarded() = 0;
};

}  // namespace wildhop
