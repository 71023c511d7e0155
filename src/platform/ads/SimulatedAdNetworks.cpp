/*
 * Simulates three ad networks without any real service: a configuration decides which ads fill,
 * how long they take to load and how videos end. Loads wait on runAfterSeconds and then update a
 * slot or banner; shows consume what is ready and open a full-screen panel whose end callback
 * reports back to the game. Show results travel through the main-thread queue, so a handler does
 * not run inside the call that triggered it. The callbacks hold pointers to these objects and to
 * the engine, so both must outlive pending loads and open ads.
 */
#include "platform/ads/SimulatedAdNetworks.h"

#include "platform/Engine.h"
#include "platform/ads/SimulatedAdScreen.h"

namespace wildhop {

namespace {

constexpr Color kKelvoColour{0.16f, 0.36f, 0.72f, 1.0f};
constexpr Color kBrisaColour{0.86f, 0.47f, 0.13f, 1.0f};
constexpr Color kTormelColour{0.17f, 0.56f, 0.36f, 1.0f};

/// One more load of `ad`: does it fill?
bool fillsNext(const SimulatedAd& ad, int& loads) {
    ++loads;
    return ad.fills && (ad.fillCount < 0 || loads <= ad.fillCount);
}

const char* endName(VideoEnd end) {
    switch (end) {
        case VideoEnd::Finished:
            return "finished";
        case VideoEnd::Skipped:
            return "skipped";
        case VideoEnd::Failed:
            return "failed";
        case VideoEnd::Closed:
            break;
    }
    return "closed";
}

}  // namespace

void SimulatedInterstitial::load(Engine& engine, const SimulatedAd& ad,
                                 std::function<void(bool fills)> done) {
    // Ignored calls return before the counter moves, so repeated requests during one load do not
    // use up the fill count.
    if (!created || loading || loaded) {
        return;
    }
    loading = true;
    // The outcome is fixed when the load starts, not when the wait ends, so it follows the order
    // of the requests.
    bool fills = fillsNext(ad, loads);
    runAfterSeconds(engine, ad.loadSeconds, [this, fills, done = std::move(done)] {
        loading = false;
        loaded = fills;
        if (done) {
            done(fills);
        }
    });
}

// Empties the slot as it hands the ad over, so one load allows one show and the next needs a fresh
// load.
bool SimulatedInterstitial::take() {
    if (!loaded) {
        return false;
    }
    loaded = false;
    return true;
}

// ---- Kelvo ----

SimulatedKelvo::SimulatedKelvo(Engine& engine, SimulatedAdsConfig::Kelvo config)
    : engine_(engine), config_(config) {}

void SimulatedKelvo::post(const Event& handler) {
    // The game may leave an event without a handler; calling an empty std::function would throw.
    if (handler) {
        engine_.mainThread().post(handler);
    }
}

void SimulatedKelvo::createInterstitial(const std::string& adUnitId) {
    interstitialUnit_ = adUnitId;
    interstitial_.created = true;
    interstitial_.loaded = false;
    interstitial_.loading = false;
}

void SimulatedKelvo::loadInterstitial(const AdRequest& request) {
    // Recorded even if the slot then ignores the load, so lastRequest() tells what was last asked
    // for, not what was last loaded.
    lastRequest_ = request;
    interstitial_.load(engine_, config_.interstitial, nullptr);
}

void SimulatedKelvo::showInterstitial() {
    if (!interstitial_.take()) {
        return;
    }
    engine_.log().write("Ad shown: Kelvo interstitial");
    openAdScreen(engine_, {"KELVO", "Interstitial", kKelvoColour}, config_.interstitial.seconds,
                 [this](bool) { post(interstitialClosed_); });
}

void SimulatedKelvo::createBanner(const std::string& adUnitId) {
    bannerUnit_ = adUnitId;
    if (!banner_) {
        banner_ = makeAdBanner(engine_, "KelvoBanner", {"KELVO", "Banner", kKelvoColour});
    }
    bannerLoaded_ = false;
}

// Unlike the interstitial, a banner can be reloaded while one is loading or loaded, and each call
// with a created banner counts as a load.
void SimulatedKelvo::loadBanner(const AdRequest& request) {
    lastRequest_ = request;
    if (!banner_) {
        return;
    }
    bool fills = fillsNext(config_.banner, bannerLoads_);
    runAfterSeconds(engine_, config_.banner.loadSeconds, [this, fills] {
        bannerLoaded_ = fills;
        if (SceneObject* b = banner_.get()) {
            // Combines two independent facts: a banner wanted before its load ends appears once it
            // fills, one hidden meanwhile stays hidden, and a reload that does not fill takes a
            // visible banner down.
            b->setActive(bannerLoaded_ && bannerWanted_);
        }
    });
}

void SimulatedKelvo::showBanner() {
    // Remembered even when nothing is loaded yet, so the load's completion can show the banner
    // later.
    bannerWanted_ = true;
    if (SceneObject* b = banner_.get()) {
        b->setActive(bannerLoaded_);
    }
}

void SimulatedKelvo::hideBanner() {
    bannerWanted_ = false;
    if (SceneObject* b = banner_.get()) {
        b->setActive(false);
    }
}

bool SimulatedKelvo::bannerShown() const {
    const SceneObject* b = banner_.get();
    return b && b->activeSelf();
}

// Holds at most one rewarded video: a call during a load or with a video ready updates only the
// recorded request and unit.
void SimulatedKelvo::loadRewarded(const AdRequest& request, const std::string& adUnitId) {
    lastRequest_ = request;
    rewardedUnit_ = adUnitId;
    if (rewardedLoading_ || rewardedLoaded_) {
        return;
    }
    rewardedLoading_ = true;
    bool fills = fillsNext(config_.rewardedVideo, rewardedLoads_);
    runAfterSeconds(engine_, config_.rewardedVideo.loadSeconds, [this, fills] {
        rewardedLoading_ = false;
        rewardedLoaded_ = fills;
        if (!fills && failedToLoad_) {
            failedToLoad_();  // already on the main thread, between frames
        }
    });
}

void SimulatedKelvo::showRewarded() {
    if (!rewardedLoaded_) {
        return;
    }
    // Cleared before the screen opens, so a second call while the ad is up does nothing and the
    // game can load the next video at once.
    rewardedLoaded_ = false;
    engine_.log().write("Ad shown: Kelvo rewarded video");
    VideoEnd end = config_.rewardedVideo.ends;
    openAdScreen(
        engine_, {"KELVO", "Rewarded video", kKelvoColour, "Reward in", true},
        config_.rewardedVideo.seconds, [this, end](bool closedEarly) {
            // Closing early overrides the configured end, so a video set to finish still earns no
            // reward when the player closes it.
            VideoEnd how = closedEarly ? VideoEnd::Closed : end;
            engine_.log().write(std::string("Ad ended: Kelvo rewarded video ") + endName(how));
            // The reward is posted ahead of the close event, so a close handler can already tell
            // whether it was earned. Other endings post only the close.
            if (how == VideoEnd::Finished) {
                post(rewarded_);
            }
            post(rewardedClosed_);
        });
}

// ---- Brisa ----

SimulatedBrisa::SimulatedBrisa(Engine& engine, SimulatedAdsConfig::Brisa config)
    : engine_(engine), config_(config) {}

void SimulatedBrisa::initialize(const std::string& gameId, bool testMode) {
    gameId_ = gameId;
    testMode_ = testMode;
}

const SimulatedAd* SimulatedBrisa::placement(const std::string& name) const {
    return name == "video"           ? &config_.video
           : name == "rewardedVideo" ? &config_.rewardedVideo
                                     : nullptr;
}

int* SimulatedBrisa::shows(const std::string& name) {
    return name == "video" ? &videoShows_ : name == "rewardedVideo" ? &rewardedShows_ : nullptr;
}

// Brisa has no load step, so the fill count limits shows instead. With a fillCount of 1 the
// placement is ready at 0 shows and no longer ready after the first; an unknown name is not ready
// at all.
bool SimulatedBrisa::isReady(const std::string& name) const {
    const SimulatedAd* ad = placement(name);
    int shown = name == "video" ? videoShows_ : rewardedShows_;
    return ad && ad->fills && (ad->fillCount < 0 || shown < ad->fillCount);
}

void SimulatedBrisa::show(const std::string& name) {
    show(name, nullptr);
}

void SimulatedBrisa::show(const std::string& name, ResultHandler onResult) {
    if (!isReady(name)) {
        if (onResult) {
            // Posted and not called directly, so the caller gets a failure the same way as any
            // other result, after show has returned.
            engine_.mainThread().post([onResult] { onResult(BrisaResult::Failed); });
        }
        return;
    }
    // Both lookups return null for an unknown name; the isReady check above has ruled that out, so
    // they can be dereferenced here.
    ++*shows(name);
    const SimulatedAd& ad = *placement(name);
    bool rewarded = name == "rewardedVideo";
    engine_.log().write("Ad shown: Brisa " + name);
    // Only the rewarded placement uses the configured ending; a plain video counts as finished
    // unless it is closed early.
    VideoEnd end = rewarded ? ad.ends : VideoEnd::Finished;
    AdLook look{"BRISA", rewarded ? "Rewarded video" : "Video", kBrisaColour,
                rewarded ? "Reward in" : "Closes in", rewarded};
    openAdScreen(engine_, look, ad.seconds, [this, end, name, onResult](bool closedEarly) {
        // Brisa reports a video closed early as skipped.
        VideoEnd how = closedEarly ? VideoEnd::Skipped : end;
        engine_.log().write("Ad ended: Brisa " + name + " " + endName(how));
        if (!onResult) {
            return;
        }
        BrisaResult result = how == VideoEnd::Finished ? BrisaResult::Finished
                             : how == VideoEnd::Failed ? BrisaResult::Failed
                                                       : BrisaResult::Skipped;
        engine_.mainThread().post([onResult, result] { onResult(result); });
    });
}

// ---- Tormel ----

SimulatedTormel::SimulatedTormel(Engine& engine, SimulatedAdsConfig::Tormel config)
    : engine_(engine), config_(config) {}

void SimulatedTormel::setUserConsent(const std::string& consentType, bool given,
                                     int64_t timestampMs) {
    consentType_ = consentType;
    consentGiven_ = given;
    consentTimestamp_ = timestampMs;
}

void SimulatedTormel::createBanner() {
    if (!banner_) {
        banner_ = makeAdBanner(engine_, "TormelBanner", {"TORMEL", "Banner", kTormelColour});
    }
}

// There is no load to wait for: the configuration alone decides whether the banner appears, and
// before createBanner the call does nothing.
void SimulatedTormel::showBannerAtBottom() {
    if (SceneObject* b = banner_.get()) {
        b->setActive(config_.banner.fills);
    }
}

void SimulatedTormel::hideBanner() {
    if (SceneObject* b = banner_.get()) {
        b->setActive(false);
    }
}

bool SimulatedTormel::bannerShown() const {
    const SceneObject* b = banner_.get();
    return b && b->activeSelf();
}

void SimulatedTormel::loadInterstitial() {
    interstitial_.load(engine_, config_.interstitial, [this](bool fills) {
        // The handler is looked up when the load ends, so one registered during the wait is still
        // called. A load that does not fill is not reported.
        if (fills && loaded_) {
            loaded_();  // already on the main thread, between frames
        }
    });
}

void SimulatedTormel::showInterstitial(const std::string& tag) {
    if (!interstitial_.take()) {
        return;
    }
    engine_.log().write("Ad shown: Tormel interstitial " + tag);
    // No end callback is passed, because this network's interface has no event for a closed
    // interstitial.
    openAdScreen(engine_, {"TORMEL", "Interstitial", kTormelColour}, config_.interstitial.seconds,
                 nullptr);
}

// Needs no create or load call and no free slot; each call opens a new screen if the splash is set
// to fill.
void SimulatedTormel::showSplash() {
    if (!config_.splash.fills) {
        return;
    }
    engine_.log().write("Ad shown: Tormel splash");
    openAdScreen(engine_, {"TORMEL", "Splash", kTormelColour}, config_.splash.seconds, nullptr);
}

AdNetworks makeSimulatedAdNetworks(Engine& engine, const SimulatedAdsConfig& config) {
    AdNetworks n;
    n.kelvo = std::make_unique<SimulatedKelvo>(engine, config.kelvo);
    n.brisa = std::make_unique<SimulatedBrisa>(engine, config.brisa);
    n.tormel = std::make_unique<SimulatedTormel>(engine, config.tormel);
    return n;
}

}  // namespace wildhop
