/*
 * Passes each ad request on to the matching hook of one shared seam, which is built on the first
 * call to adsSeam().
 */
#include "control/AdsSeam.h"

namespace wildhop {
namespace {

void call(const std::function<void(Engine&)>& hook, Engine& engine) {
    // Calling an empty std::function throws std::bad_function_call, so a request without a hook
    // ends here.
    if (hook) {
        hook(engine);
    }
}

}  // namespace

AdsSeam& adsSeam() {
    static AdsSeam seam;
    return seam;
}

void AdsSeam::ShowInterstitial(Engine& engine) const {
    call(showInterstitial, engine);
}

void AdsSeam::ShowRewardedAd(Engine& engine) const {
    call(showRewardedAd, engine);
}

void AdsSeam::ShowBanner(Engine& engine) const {
    call(showBanner, engine);
}

void AdsSeam::HideBanner(Engine& engine) const {
    call(hideBanner, engine);
}

void AdsSeam::ShowInterstitialKelvo(Engine& engine) const {
    call(showInterstitialKelvo, engine);
}

void AdsSeam::ShowSplashTormel(Engine& engine) const {
    call(showSplashTormel, engine);
}

}  // namespace wildhop
