#include "control/AdsSeam.h"

namespace wildhop {

AdsSeam& adsSeam() {
    static AdsSeam seam;
    return seam;
}

void AdsSeam::ShowInterstitial(Engine& engine) const {
    if (showInterstitial) {
        showInterstitial(engine);
    }
}

void AdsSeam::ShowRewardedAd(Engine& engine) const {
    if (showRewardedAd) {
        showRewardedAd(engine);
    }
}

}  // namespace wildhop
