#pragma once

#include <string>
#include <vector>

#include "control/AdsSeam.h"
#include "platform/Engine.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "services/AdsManager.h"

namespace wildhop::testing {

/// An engine with the stand-in ad networks and, once started, the orchestrator with the
/// placeholder identifiers of the game's own prefab.
struct AdsRun {
    explicit AdsRun(const SimulatedAdsConfig& config = {}) {
        e.setAdNetworks(makeSimulatedAdNetworks(e, config));
    }
    ~AdsRun() { adsSeam() = AdsSeam{}; }
    AdsRun(const AdsRun&) = delete;
    AdsRun& operator=(const AdsRun&) = delete;

    /// Adds the orchestrator and runs two frames: its set-up, then the first loads.
    AdsManager& start() {
        auto& a = e.createObject("Ads").add<AdsManager>();
        a.kelvoPrefix = "d2lsZGhvcC1rZWx2by1wbGFjZWhvbGRlci8=";  // "wildhop-kelvo-placeholder/"
        a.interstitialID = "interstitial";
        a.bannerID = "banner";
        a.rewardID = "rewarded";
        a.brisaadsID = "brisa-game";
        a.tormelSetUp = "tormel-setup";
        e.runFrames(2);
        return a;
    }

    SimulatedKelvo& kelvo() { return static_cast<SimulatedKelvo&>(*e.adNetworks().kelvo); }
    SimulatedBrisa& brisa() { return static_cast<SimulatedBrisa&>(*e.adNetworks().brisa); }
    SimulatedTormel& tormel() { return static_cast<SimulatedTormel&>(*e.adNetworks().tormel); }

    /// The ads shown since the log was last cleared ("Kelvo interstitial", "Brisa video", …).
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const auto& line : e.log().lines()) {
            if (line.starts_with("Ad shown: ")) {
                out.push_back(line.substr(10));
            }
        }
        return out;
    }
    /// Whether a full-screen ad is up.
    bool adOnScreen() const { return e.findByName("AdScreen") != nullptr; }

    mutable Engine e;
};

/// Seconds of game time in whole frames.
inline void runSeconds(Engine& e, float seconds) {
    e.runFrames(static_cast<int>(seconds / e.frameTime() + 0.5f));
}

}  // namespace wildhop::testing
