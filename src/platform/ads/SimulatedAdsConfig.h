#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wildhop {

/// How a simulated video ends once its time on screen is up (or the close button is tapped:
/// always Closed).
enum class VideoEnd { Finished, Skipped, Failed, Closed };

/// One simulated ad: whether its loads fill, how long a load takes and how long it stays
/// on screen, and how a video ends.
struct SimulatedAd {
    /// Loads fill (for Brisa: the placement is ready).
    bool fills = true;
    /// When 0 or more, only that many loads fill and every later one fails.
    int fillCount = -1;
    /// Seconds from a load to its outcome (0: the next frame).
    float loadSeconds = 0;
    /// Seconds on screen before the ad closes itself (or the video ends).
    float seconds = 2;
    VideoEnd ends = VideoEnd::Finished;
};

/// What each simulated network has ready and how its ads end, as a JSON file (content/ads.json)
/// gives it. Left out, everything fills, videos finish after 5 s, and interstitials and the
/// splash close themselves after 2 s.
struct SimulatedAdsConfig {
    struct Kelvo {
        SimulatedAd interstitial;
        SimulatedAd banner;
        SimulatedAd rewardedVideo{.seconds = 5};
    } kelvo;
    struct Brisa {
        SimulatedAd video;
        SimulatedAd rewardedVideo{.seconds = 5};
    } brisa;
    struct Tormel {
        SimulatedAd banner;
        SimulatedAd interstitial;
        SimulatedAd splash;
    } tormel;

    /// Reads a document; on a bad one returns nothing and sets `error` to
    /// "<source>: <network>.<ad>.<field>: what is wrong".
    static std::optional<SimulatedAdsConfig> parse(std::string_view text, std::string_view source,
                                                   std::string& error);
    /// Reads a file (at most 64 KiB); a missing file is an error too.
    static std::optional<SimulatedAdsConfig> load(const std::string& path, std::string& error);
};

}  // namespace wildhop
