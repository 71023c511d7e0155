// The orchestrator's chains. Every request goes down a fixed alternating order of networks
// and falls back to the next one when an ad is not ready; the counters restart with every
// run. Two rules are sounder than they once were: a Kelvo rewarded video that fails to load
// ends a level only while its continue offer is waiting for a video that has not shown, and
// the continue offer clears "InviteAds" when it asks (in GameController::WatchVideo), so an
// earlier skipped free-coin video cannot turn a continue into coins.

#include "services/AdsManager.h"

#include <chrono>

#include "control/AdsSeam.h"
#include "control/GameController.h"
#include "control/PrefKeys.h"
#include "menus/LevelManager.h"
#include "platform/Base64.h"
#include "platform/Engine.h"

namespace wildhop {

namespace {

constexpr int kFreeCoins = 30;
constexpr const char* kTormelConsentType = "pas";
constexpr const char* kTormelInterstitialTag = "adTagIfNeeded";

}  // namespace

Ref<AdsManager> AdsManager::instance;
int AdsManager::adCount = 0;
int AdsManager::multiAdCount = 0;
int AdsManager::typeBcAds = 0;
int AdsManager::typeAds = 0;
int AdsManager::typeRwd = 0;

AdsManager* AdsManager::Instance() {
    // A handle to an object already being destroyed counts as none, so callers must be ready for
    // null.
    AdsManager* current = instance.get();
    return current && !current->isDestroying() ? current : nullptr;
}

void AdsManager::describe(Fields& f) {
    f("interstitialID", interstitialID);
    f("bannerID", bannerID);
    f("rewardID", rewardID);
    f("brisaadsID", brisaadsID);
    f("kelvoPrefix", kelvoPrefix);
    f("tormelSetUp", tormelSetUp);
}

void AdsManager::describeOperations(Operations& ops) {
    ops("ShowBanner", &AdsManager::ShowBanner);
    ops("HideBanner", &AdsManager::HideBanner);
    ops("ShowInterstitial", &AdsManager::ShowInterstitial);
    ops("ShowInterstitialKelvo", &AdsManager::ShowInterstitialKelvo);
    ops("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    ops("ShowSplashTormel", &AdsManager::ShowSplashTormel);
    ops("ShowMultiInterstitial_2", &AdsManager::ShowMultiInterstitial_2);
    ops("ShowInterstitialTormel", &AdsManager::ShowInterstitialTormel);
    ops("ShowBannerKelvo", &AdsManager::ShowBannerKelvo);
    ops("HideBannerKelvo", &AdsManager::HideBannerKelvo);
    ops("ShowBannerTormel", &AdsManager::ShowBannerTormel);
    ops("HideBannerTormel", &AdsManager::HideBannerTormel);
}

void AdsManager::onCreate() {
    // This test has to come before instance is assigned. A later copy leaves here without touching
    // the counters or the seam, which still belong to the first one.
    if (Instance()) {
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(object());
    // One orchestrator per run: its counters start from nothing.
    adCount = multiAdCount = typeBcAds = typeAds = typeRwd = 0;
    // The game asks for ads through the seam; from now on this orchestrator answers.
    AdsSeam& seam = adsSeam();
    // Each stored function looks up the live orchestrator when it is called instead of capturing
    // this one, so a request made after it has gone does nothing. The Engine argument is not used.
    auto forward = [](void (AdsManager::*operation)()) {
        return [operation](Engine&) {
            if (AdsManager* ads = Instance()) {
                (ads->*operation)();
            }
        };
    };
    seam.showInterstitial = forward(&AdsManager::ShowInterstitial);
    seam.showRewardedAd = forward(&AdsManager::ShowRewardedAd);
    seam.showBanner = forward(&AdsManager::ShowBanner);
    seam.hideBanner = forward(&AdsManager::HideBanner);
    seam.showInterstitialKelvo = forward(&AdsManager::ShowInterstitialKelvo);
    seam.showSplashTormel = forward(&AdsManager::ShowSplashTormel);
}

void AdsManager::onStart() {
    // False for a copy that onCreate has marked for removal, which keeps the networks from being
    // set up twice.
    if (Instance() == this) {
        Init();
    }
}

void AdsManager::Init() {
    AdNetworks& n = engine().adNetworks();
    // Each network is optional. When one is absent, its request methods are not run and its flags
    // stay false, so the show and hide methods pass it over. The Request methods themselves
    // dereference the network without a test and rely on these checks.
    if (n.kelvo) {
        n.kelvo->initialize();
        RequestInterstitialKelvo();
        RequestBannerKelvo();
        RequestRewardKelvo();
    }
    if (n.brisa) {
        InitBrisaAds();
    }
    if (n.tormel) {
        InitTormel();
        RequestBannerTormel();
        RequestInterstitialTormel();
    }
}

// ---- requests and identifiers ----

std::string AdsManager::ID() const {
    // The decoded prefix is joined with a suffix to form each Kelvo ad unit name. Text that cannot
    // be decoded is logged and gives an empty prefix.
    std::optional<std::string> prefix = decodeBase64(kelvoPrefix);
    if (!prefix) {
        engine().log().write("AdsManager: kelvoPrefix is not base64 text");
        return {};
    }
    return *prefix;
}

bool AdsManager::personalised() const {
    PrefStore& prefs = engine().prefs();
    // With no stored answer this is true; a stored 0 gives false and a stored 1 gives true.
    // GDPRManager writes the value.
    return !prefs.hasKey(kPersonalizedAdsKey) || prefs.getInt(kPersonalizedAdsKey, 1) != 0;
}

AdRequest AdsManager::CreateAdRequest() const {
    AdRequest request;
    if (!personalised()) {
        request.extras.emplace_back("npa", "1");
    }
    return request;
}

bool AdsManager::invitedFromMap() const {
    // 1 marks a free-coin video asked for on the map. A missing key reads as 0, which is treated
    // as a continue in a level.
    return engine().prefs().getInt(kInviteAdsKey, 0) == 1;
}

GameController* AdsManager::levelBeingPlayed() const {
    // Looked up on each call because this object outlives scenes, so a level kept from earlier
    // could be gone. The result is null when no level is loaded.
    return engine().findFirst<GameController>();
}

// ---- set-up ----

void AdsManager::RequestInterstitialKelvo() {
    KelvoNetwork& kelvo = *engine().adNetworks().kelvo;
    kelvo.createInterstitial(ID() + interstitialID);
    interstitial = true;
    Ref<AdsManager> self(this);
    // The handler is set before the first load. Closing an interstitial calls HandleOnAdClosed,
    // which loads the next, so a fresh one is on its way for the following break.
    kelvo.onInterstitialClosed([self] {
        if (AdsManager* ads = self.get()) {
            ads->HandleOnAdClosed();
        }
    });
    LoadInterstitialKelvo();
}

void AdsManager::LoadInterstitialKelvo() {
    if (KelvoNetwork* kelvo = engine().adNetworks().kelvo.get()) {
        kelvo->loadInterstitial(CreateAdRequest());
    }
}

void AdsManager::RequestBannerKelvo() {
    KelvoNetwork& kelvo = *engine().adNetworks().kelvo;
    kelvo.createBanner(ID() + bannerID);
    bannerView = true;
    kelvo.loadBanner(CreateAdRequest());
    // The banner is loaded ahead of time but kept out of sight until ShowBanner is called.
    kelvo.hideBanner();
}

void AdsManager::RequestRewardKelvo() {
    KelvoNetwork& kelvo = *engine().adNetworks().kelvo;
    rewardBasedVideo = true;
    // The callbacks hold a handle, not a bare pointer, and check it on arrival, since a network
    // may answer after this object has been destroyed.
    Ref<AdsManager> self(this);
    // All three handlers are in place before LoadRewardKelvo runs, so the outcome of the very
    // first load is heard as well.
    kelvo.onRewardedFailedToLoad([self] {
        if (AdsManager* ads = self.get()) {
            ads->HandleRewardBasedVideoFailedToLoad();
        }
    });
    kelvo.onRewarded([self] {
        if (AdsManager* ads = self.get()) {
            ads->HandleRewardBasedVideoRewarded();
        }
    });
    kelvo.onRewardedClosed([self] {
        if (AdsManager* ads = self.get()) {
            ads->HandleRewardBasedVideoClosed();
        }
    });
    LoadRewardKelvo();
}

void AdsManager::LoadRewardKelvo() {
    if (KelvoNetwork* kelvo = engine().adNetworks().kelvo.get()) {
        kelvo->loadRewarded(CreateAdRequest(), ID() + rewardID);
    }
}

void AdsManager::InitBrisaAds() {
    engine().adNetworks().brisa->initialize(brisaadsID, testMode);
}

void AdsManager::InitTormel() {
    using namespace std::chrono;
    // The consent is stamped with the current time in milliseconds, counted from the system
    // clock's epoch.
    int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    TormelNetwork& tormel = *engine().adNetworks().tormel;
    tormel.setUp(tormelSetUp);
    tormel.setUserConsent(kTormelConsentType, personalised(), now);
}

void AdsManager::RequestBannerTormel() {
    engine().adNetworks().tormel->createBanner();
    bannerTormel = true;
}

void AdsManager::RequestInterstitialTormel() {
    TormelNetwork& tormel = *engine().adNetworks().tormel;
    tormel.createInterstitial();
    interstitialTormel = true;
    Ref<AdsManager> self(this);
    // Nothing is loaded at set-up. ShowInterstitialTormel starts the load later, and this handler
    // then shows the ad, so a finished load always leads to a show request.
    tormel.onInterstitialLoaded([self] {
        if (AdsManager* ads = self.get()) {
            ads->HandleTormelInterstitialLoaded();
        }
    });
}

// ---- banners ----

void AdsManager::ShowBanner() {
    // The choice rests on whether a Kelvo banner was created, not on whether it has finished
    // loading.
    if (bannerView) {
        ShowBannerKelvo();
    } else {
        ShowBannerTormel();
    }
}

void AdsManager::HideBanner() {
    // Either banner may be the one on screen, so both are hidden; each call checks for itself that
    // its banner exists.
    HideBannerKelvo();
    HideBannerTormel();
}

void AdsManager::ShowBannerKelvo() {
    if (KelvoNetwork* kelvo = engine().adNetworks().kelvo.get(); kelvo && bannerView) {
        kelvo->showBanner();
    }
}

void AdsManager::HideBannerKelvo() {
    if (KelvoNetwork* kelvo = engine().adNetworks().kelvo.get(); kelvo && bannerView) {
        kelvo->hideBanner();
    }
}

void AdsManager::ShowBannerTormel() {
    if (TormelNetwork* tormel = engine().adNetworks().tormel.get(); tormel && bannerTormel) {
        tormel->showBannerAtBottom();
    }
}

void AdsManager::HideBannerTormel() {
    if (TormelNetwork* tormel = engine().adNetworks().tormel.get(); tormel && bannerTormel) {
        tormel->hideBanner();
    }
}

// ---- interstitials ----

void AdsManager::ShowInterstitial() {
    // The count starts at 0, so the first request shows an ad and sets it to 1. The second finds
    // 1, only raises it to 2 and returns. The third finds 2, shows an ad and sets it back to 1.
    if (adCount % 2 != 0) {
        adCount += 1;
        return;
    }
    adCount = 1;
    ShowMultiInterstitial();
}

void AdsManager::ShowMultiInterstitial() {
    // Counts of 0 and 1 go to Kelvo and 2 goes to the backup chain, then the count restarts: of
    // six requests that reach this point, the third and sixth start with the backup.
    if (multiAdCount == 2) {
        ShowBackupInterstitial();
        multiAdCount = 0;
    } else {
        ShowInterstitialKelvo();
        multiAdCount += 1;
    }
}

void AdsManager::ShowMultiInterstitial_2() {
    // This uses its own flag, so calls here do not disturb the order kept by
    // ShowMultiInterstitial. The backup's flag, typeBcAds, is shared by both.
    if (typeAds != 0) {
        ShowBackupInterstitial();
        typeAds = 0;
    } else {
        ShowInterstitialKelvo();
        typeAds = 1;
    }
}

void AdsManager::ShowInterstitialKelvo() {
    KelvoNetwork* kelvo = engine().adNetworks().kelvo.get();
    if (kelvo && interstitial && kelvo->isInterstitialLoaded()) {
        kelvo->showInterstitial();
    } else {
        // A Kelvo turn without a loaded ad also advances the backup's alternation. The caller's
        // counter moves on as if Kelvo had shown.
        ShowBackupInterstitial();
    }
}

void AdsManager::ShowBackupInterstitial() {
    // 0 tries Brisa and sets 1; 1 goes to Tormel and sets 0. The flag flips even when Brisa was
    // not ready and handed its turn to Tormel, so two Tormel requests in a row are possible.
    if (typeBcAds != 0) {
        ShowInterstitialTormel();
        typeBcAds = 0;
    } else {
        ShowInterstitialBrisa();
        typeBcAds = 1;
    }
}

void AdsManager::ShowInterstitialBrisa() {
    BrisaNetwork* brisa = engine().adNetworks().brisa.get();
    if (brisa && brisa->isReady(videoPlacementId)) {
        brisa->show(videoPlacementId);
    } else {
        // Tormel ends the chain: it has no fallback of its own, so if it is absent too, the
        // request passes without an ad.
        ShowInterstitialTormel();
    }
}

void AdsManager::ShowInterstitialTormel() {
    if (TormelNetwork* tormel = engine().adNetworks().tormel.get(); tormel && interstitialTormel) {
        // This only starts the load. The ad appears when HandleTormelInterstitialLoaded runs,
        // which can be some time after the break that asked for it.
        tormel->loadInterstitial();
    }
}

void AdsManager::HandleOnAdClosed() {
    LoadInterstitialKelvo();
}

void AdsManager::HandleTormelInterstitialLoaded() {
    if (TormelNetwork* tormel = engine().adNetworks().tormel.get()) {
        tormel->showInterstitial(kTormelInterstitialTag);
    }
}

void AdsManager::ShowSplashTormel() {
    if (TormelNetwork* tormel = engine().adNetworks().tormel.get()) {
        tormel->showSplash();
    }
}

// ---- rewarded videos ----

void AdsManager::ShowRewardedAd() {
    GameController* level = levelBeingPlayed();
    // Recorded before any network is tried, because the show methods clear it as soon as a video
    // starts. A request from the map stores an empty handle, so a failed load cannot end a level
    // on its account.
    continueWaiting =
        !invitedFromMap() && level ? Ref<GameController>(level) : Ref<GameController>();
    // The turn passes to the other network on each request, whether or not the first one asked had
    // a video.
    if (typeRwd != 0) {
        ShowRewardedBrisa();
        typeRwd = 0;
    } else {
        ShowRewardedKelvo();
        typeRwd = 1;
    }
}

void AdsManager::ShowRewardedKelvo() {
    showRewardedKelvo(true);
}

void AdsManager::ShowRewardedBrisa() {
    showRewardedBrisa(true);
}

void AdsManager::showRewardedKelvo(bool fallback) {
    KelvoNetwork* kelvo = engine().adNetworks().kelvo.get();
    if (kelvo && rewardBasedVideo && kelvo->isRewardedLoaded()) {
        // Once a video is being shown the offer no longer waits. Without this, a failure of the
        // reload that follows the closing could end the level the player has just continued.
        continueWaiting = {};
        kelvo->showRewarded();
    } else if (fallback) {
        // Passing false stops the two methods from calling each other for ever. With neither
        // ready, a Kelvo turn goes to Brisa, then to noRewardedVideo, and ends.
        showRewardedBrisa(false);
    } else {
        noRewardedVideo();
    }
}

void AdsManager::showRewardedBrisa(bool fallback) {
    BrisaNetwork* brisa = engine().adNetworks().brisa.get();
    if (brisa && brisa->isReady(rewardPlacementId)) {
        continueWaiting = {};
        Ref<AdsManager> self(this);
        // Brisa reports its result for this one show through the callback, while Kelvo uses the
        // handlers registered at set-up. Both reach DoneAds when the reward is earned.
        brisa->show(rewardPlacementId, [self](BrisaResult result) {
            if (AdsManager* ads = self.get()) {
                ads->HandleAdResult(result);
            }
        });
    } else if (fallback) {
        showRewardedKelvo(false);
    } else {
        noRewardedVideo();
    }
}

void AdsManager::noRewardedVideo() {
    // Nothing to show: no reward. A continue offer stays open until its countdown ends (or
    // until a Kelvo video that was still loading fails); the map does nothing.
    engine().log().write("No rewarded video ready");
}

void AdsManager::HandleRewardBasedVideoRewarded() {
    DoneAds();
}

void AdsManager::HandleRewardBasedVideoClosed() {
    // The reward is not decided here but in the rewarded handler; closing only fetches the next
    // video.
    LoadRewardKelvo();
}

void AdsManager::HandleRewardBasedVideoFailedToLoad() {
    GameController* waiting = continueWaiting.get();
    // The handle is read and cleared first, so one waiting offer can be ended by one failure at
    // most, and later failed loads leave the level alone.
    continueWaiting = {};
    if (invitedFromMap()) {
        return;
    }
    // The level found now must be the same one that asked. If the player has since moved to
    // another level, that one plays on; the null test keeps two empty values from counting as a
    // match.
    if (GameController* level = levelBeingPlayed(); level && level == waiting) {
        level->GameOver();
    }
}

void AdsManager::HandleAdResult(BrisaResult result) {
    if (result == BrisaResult::Finished) {
        DoneAds();
        return;
    }
    // Any result other than Finished gives no reward. On the map that costs nothing, while in a
    // level the continue is lost and the game ends.
    if (invitedFromMap()) {
        return;
    }
    if (GameController* level = levelBeingPlayed()) {
        level->GameOver();
    }
}

void AdsManager::DoneAds() {
    continueWaiting = {};
    PrefStore& prefs = engine().prefs();
    if (!invitedFromMap()) {
        if (GameController* level = levelBeingPlayed()) {
            // The respawn runs as a routine on the level itself, and no coins are paid for a
            // continue.
            level->startRoutine(level->RespawnPlayerCo());
        }
        return;
    }
    // Clearing the mark makes one invitation pay once. A stored 50 becomes 80, and a missing coin
    // key counts as 0 and becomes 30.
    prefs.setInt(kInviteAdsKey, 0);
    prefs.setInt(kCoinKey, prefs.getInt(kCoinKey, 0) + kFreeCoins);
    // The coins are already stored, so an absent map loses nothing; when it is there, it is told
    // to load the new count.
    if (LevelManager* map = engine().findFirst<LevelManager>()) {
        map->LoadCoin();
    }
}

}  // namespace wildhop
