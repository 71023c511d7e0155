#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/ads/AdRequest.h"

namespace wildhop {

class GameController;

/// The one place that talks to the three ad networks (Kelvo, Brisa, Tormel): banners,
/// interstitials at natural breaks in fixed alternating orders with fallbacks, rewarded
/// videos that pay free coins on the map or a continue in a level, and the splash. Created
/// once and kept across every scene change; a later copy removes itself. Network events
/// arrive on the main thread between frames.
class AdsManager final : public Behaviour {
    WILDHOP_COMPONENT(AdsManager)

public:
    /// The live orchestrator, or null.
    static AdsManager* Instance();

private:
    static Ref<AdsManager> instance;

public:
    /// Suffix of the Kelvo interstitial ad unit.
    std::string interstitialID;
    /// Suffix of the Kelvo banner ad unit.
    std::string bannerID;
    /// Suffix of the Kelvo rewarded-video ad unit.
    std::string rewardID;
    /// The game identifier given to Brisa.
    std::string brisaadsID;
    /// The Kelvo ad unit prefix, kept as base64 text and decoded at each use.
    std::string kelvoPrefix;
    /// The Tormel account set-up.
    std::string tormelSetUp;
    /// The fields set in the scene editor (the game's settings for the networks).
    void describe(Fields& f) override;
    /// The operations buttons may call.
    void describeOperations(Operations& ops) override;

private:
    bool testMode = false;
    std::string rewardPlacementId = "rewardedVideo";
    std::string videoPlacementId = "video";
    // Which network objects exist (the networks hold the objects themselves).
    bool bannerView = false;
    bool interstitial = false;
    bool rewardBasedVideo = false;
    bool bannerTormel = false;
    bool interstitialTormel = false;

    // Alternation counters: 0 when the app starts, never saved.
    static int adCount;
    static int multiAdCount;
    static int typeBcAds;
    static int typeAds;
    static int typeRwd;

    /// The level whose continue offer asked for a video that has not shown yet; a Kelvo
    /// video that fails to load ends that level only while this is set.
    Ref<GameController> continueWaiting;

public:
    /// Becomes the orchestrator and stays across scene loads, or removes itself when one
    /// is already live.
    void onCreate() override;
    /// Runs Init once for the orchestrator.
    void onStart() override;

    /// Shows the Kelvo banner, or the Tormel banner when there is no Kelvo banner.
    void ShowBanner();
    /// Hides both banners.
    void HideBanner();
    /// An interstitial at a break: every second request goes through.
    void ShowInterstitial();
    /// Kelvo, Kelvo, then the backup chain, over and over.
    void ShowMultiInterstitial();
    /// Alternates Kelvo and the backup chain.
    void ShowMultiInterstitial_2();
    /// The Kelvo interstitial when loaded, else the backup chain.
    void ShowInterstitialKelvo();
    /// Brisa first, then Tormel, alternating.
    void ShowBackupInterstitial();
    /// Brisa's "video" when ready, else the Tormel interstitial.
    void ShowInterstitialBrisa();
    /// Loads the Tormel interstitial, which shows itself once loaded.
    void ShowInterstitialTormel();
    /// A rewarded video, the networks asked first in turn.
    void ShowRewardedAd();
    /// Kelvo's rewarded video, else Brisa's.
    void ShowRewardedKelvo();
    /// Brisa's rewarded video, else Kelvo's.
    void ShowRewardedBrisa();
    /// The Tormel splash ad.
    void ShowSplashTormel();
    void ShowBannerKelvo();
    void HideBannerKelvo();
    void ShowBannerTormel();
    void HideBannerTormel();

    /// The reward: a continue in a level, or 30 coins for a free-coin video.
    void DoneAds();
    /// The Kelvo ad unit prefix, decoded from `kelvoPrefix`.
    std::string ID() const;
    /// A plain request, or one with "npa" = "1" when personalised ads are refused.
    AdRequest CreateAdRequest() const;

private:
    void Init();
    void RequestInterstitialKelvo();
    void LoadInterstitialKelvo();
    void RequestBannerKelvo();
    void RequestRewardKelvo();
    void LoadRewardKelvo();
    void InitBrisaAds();
    void InitTormel();
    void RequestBannerTormel();
    void RequestInterstitialTormel();
    void HandleOnAdClosed();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleAdResult(BrisaResult result);
    void HandleTormelInterstitialLoaded();
    /// Shows one network's video if it has one; `fallback` tries the other network once.
    void showRewardedKelvo(bool fallback);
    void showRewardedBrisa(bool fallback);
    /// Nothing was ready for this request.
    void noRewardedVideo();
    bool personalised() const;
    bool invitedFromMap() const;
    GameController* levelBeingPlayed() const;
};

}  // namespace wildhop
