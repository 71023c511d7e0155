#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAdsConfig.h"

namespace wildhop {

class Engine;

// Stand-ins for the three ad networks on the desktop and in tests. They show their ads as
// full-screen panels of our own (SimulatedAdScreen), take what fills and how videos end
// from a SimulatedAdsConfig, post every event through the engine's main-thread queue as a
// real network's adapter must, and write one development log line per ad shown
// ("Ad shown: Kelvo interstitial").

/// A stand-in's interstitial: created once, then loaded and shown one ad at a time.
struct SimulatedInterstitial {
    bool created = false, loading = false, loaded = false;
    /// Loads so far, for the configured fill count.
    int loads = 0;
    /// Starts a load unless the slot is not created, is loading or holds an ad; after the
    /// configured wait it holds an ad if this load fills, then calls `done` with that.
    void load(Engine& engine, const SimulatedAd& ad, std::function<void(bool fills)> done);
    /// Takes the loaded ad to show it; false when none is loaded.
    bool take();
};

/// Kelvo: interstitial, banner and rewarded video.
class SimulatedKelvo final : public KelvoNetwork {
public:
    SimulatedKelvo(Engine& engine, SimulatedAdsConfig::Kelvo config);

    void initialize() override { initialized_ = true; }
    void createInterstitial(const std::string& adUnitId) override;
    void onInterstitialClosed(Event handler) override { interstitialClosed_ = std::move(handler); }
    void loadInterstitial(const AdRequest& request) override;
    bool isInterstitialLoaded() const override { return interstitial_.loaded; }
    void showInterstitial() override;
    void createBanner(const std::string& adUnitId) override;
    void loadBanner(const AdRequest& request) override;
    void showBanner() override;
    void hideBanner() override;
    void onRewardedFailedToLoad(Event handler) override { failedToLoad_ = std::move(handler); }
    void onRewarded(Event handler) override { rewarded_ = std::move(handler); }
    void onRewardedClosed(Event handler) override { rewardedClosed_ = std::move(handler); }
    void loadRewarded(const AdRequest& request, const std::string& adUnitId) override;
    bool isRewardedLoaded() const override { return rewardedLoaded_; }
    void showRewarded() override;

    // What the game asked for, for tests.
    bool initialized() const { return initialized_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    const std::string& interstitialUnit() const { return interstitialUnit_; }
    const std::string& bannerUnit() const { return bannerUnit_; }
    const std::string& rewardedUnit() const { return rewardedUnit_; }
    int rewardedLoads() const { return rewardedLoads_; }
    bool bannerShown() const;

private:
    void post(const Event& handler);
    Engine& engine_;
    SimulatedAdsConfig::Kelvo config_;
    Event interstitialClosed_, failedToLoad_, rewarded_, rewardedClosed_;
    AdRequest lastRequest_;
    std::string interstitialUnit_, bannerUnit_, rewardedUnit_;
    Ref<SceneObject> banner_;
    SimulatedInterstitial interstitial_;
    int bannerLoads_ = 0, rewardedLoads_ = 0;
    bool initialized_ = false;
    bool bannerLoaded_ = false, bannerWanted_ = false;
    bool rewardedLoading_ = false, rewardedLoaded_ = false;
};

/// Brisa: the "video" and "rewardedVideo" placements.
class SimulatedBrisa final : public BrisaNetwork {
public:
    SimulatedBrisa(Engine& engine, SimulatedAdsConfig::Brisa config);

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;
    void show(const std::string& placement, ResultHandler onResult) override;

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    const SimulatedAd* placement(const std::string& name) const;
    int* shows(const std::string& name);
    Engine& engine_;
    SimulatedAdsConfig::Brisa config_;
    std::string gameId_;
    bool testMode_ = false;
    int videoShows_ = 0, rewardedShows_ = 0;
};

/// Tormel: banner, interstitial and splash.
class SimulatedTormel final : public TormelNetwork {
public:
    SimulatedTormel(Engine& engine, SimulatedAdsConfig::Tormel config);

    void setUp(const std::string& accountSetUp) override { accountSetUp_ = accountSetUp; }
    void setUserConsent(const std::string& consentType, bool given, int64_t timestampMs) override;
    void createBanner() override;
    void showBannerAtBottom() override;
    void hideBanner() override;
    void createInterstitial() override { interstitial_.created = true; }
    void onInterstitialLoaded(Event handler) override { loaded_ = std::move(handler); }
    void loadInterstitial() override;
    void showInterstitial(const std::string& tag) override;
    void showSplash() override;

    const std::string& accountSetUp() const { return accountSetUp_; }
    const std::string& consentType() const { return consentType_; }
    bool consentGiven() const { return consentGiven_; }
    int64_t consentTimestamp() const { return consentTimestamp_; }
    bool bannerShown() const;

private:
    Engine& engine_;
    SimulatedAdsConfig::Tormel config_;
    Event loaded_;
    std::string accountSetUp_, consentType_;
    Ref<SceneObject> banner_;
    int64_t consentTimestamp_ = 0;
    SimulatedInterstitial interstitial_;
    bool consentGiven_ = false;
};

/// All three stand-ins, ready for Engine::setAdNetworks.
AdNetworks makeSimulatedAdNetworks(Engine& engine, const SimulatedAdsConfig& config);

}  // namespace wildhop
