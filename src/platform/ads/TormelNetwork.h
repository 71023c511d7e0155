#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace wildhop {

/// The last-resort network: a banner, an interstitial that reports when it has loaded, and
/// a full-screen splash. The loaded handler is called on the main thread between frames.
class TormelNetwork {
public:
    using Event = std::function<void()>;
    virtual ~TormelNetwork() = default;

    /// The account set-up the network needs before anything else (a setting of the game).
    virtual void setUp(const std::string& accountSetUp) = 0;
    /// Consent of type `consentType`, given or refused, at `timestampMs` since 1970 UTC.
    virtual void setUserConsent(const std::string& consentType, bool given,
                                int64_t timestampMs) = 0;

    virtual void createBanner() = 0;
    virtual void showBannerAtBottom() = 0;
    virtual void hideBanner() = 0;

    virtual void createInterstitial() = 0;
    virtual void onInterstitialLoaded(Event handler) = 0;
    /// Loads an interstitial of the automatic type; loaded fires when it is ready.
    virtual void loadInterstitial() = 0;
    /// Shows the loaded interstitial, tagged for the network's reports.
    virtual void showInterstitial(const std::string& tag) = 0;

    /// Shows the splash ad with the network's default settings.
    virtual void showSplash() = 0;
};

}  // namespace wildhop
