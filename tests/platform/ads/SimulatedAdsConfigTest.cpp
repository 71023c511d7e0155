/*
 * Checks how the simulated ad settings are read from JSON, both from the game's own content files
 * and from short texts. Loading and parsing give an empty result on failure and put a message in
 * the error string, which starts with the document's name and, for a bad field, its path. Fields
 * left out of a document keep their defaults, so a file needs to state only what differs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ads/SimulatedAdsConfig.h"

namespace wildhop {
namespace {

// Builds the path from the source directory set at build time, so the tests do not depend on the
// directory they are started from.
std::string gameContent(const char* file) {
    return (std::filesystem::path(WILDHOP_SOURCE_DIR) / "content" / file).string();
}

TEST(SimulatedAdsConfig, TheGameFilesAreTheDefaultsAndTheSkippedOneOnlySkipsVideos) {
    std::string error;
    auto normal = SimulatedAdsConfig::load(gameContent("ads.json"), error);
    ASSERT_TRUE(normal) << error;
    auto skipped = SimulatedAdsConfig::load(gameContent("ads-skipped.json"), error);
    ASSERT_TRUE(skipped) << error;
    SimulatedAdsConfig defaults;
    // Both files must agree on fills and durations; the way rewarded videos end is compared
    // separately below.
    for (const SimulatedAdsConfig* c : {&*normal, &*skipped}) {
        EXPECT_TRUE(c->kelvo.interstitial.fills && c->kelvo.banner.fills &&
                    c->kelvo.rewardedVideo.fills && c->brisa.video.fills &&
                    c->brisa.rewardedVideo.fills && c->tormel.banner.fills &&
                    c->tormel.interstitial.fills && c->tormel.splash.fills);
        EXPECT_EQ(c->kelvo.rewardedVideo.seconds, 5);
        EXPECT_EQ(c->brisa.rewardedVideo.seconds, 5);
        EXPECT_EQ(c->kelvo.interstitial.seconds, 2);
        EXPECT_EQ(c->brisa.video.seconds, 2);
        EXPECT_EQ(c->tormel.interstitial.seconds, 2);
        EXPECT_EQ(c->tormel.splash.seconds, 2);
    }
    EXPECT_EQ(defaults.kelvo.rewardedVideo.seconds, 5);
    EXPECT_EQ(defaults.tormel.splash.seconds, 2);
    // This is the one difference expected between the two files: a rewarded video finishes in one
    // and is skipped in the other.
    EXPECT_EQ(normal->kelvo.rewardedVideo.ends, VideoEnd::Finished);
    EXPECT_EQ(normal->brisa.rewardedVideo.ends, VideoEnd::Finished);
    EXPECT_EQ(skipped->kelvo.rewardedVideo.ends, VideoEnd::Skipped);
    EXPECT_EQ(skipped->brisa.rewardedVideo.ends, VideoEnd::Skipped);
}

TEST(SimulatedAdsConfig, ReadsEveryFieldOfAnAd) {
    std::string error;
    // Each value here differs from what the other tests see as the default, so a field that was
    // ignored would show.
    auto c = SimulatedAdsConfig::parse(
        R"({"brisa": {"rewardedVideo": {"fills": false, "fillCount": 2, "loadSeconds": 1.5,
             "seconds": 0, "ends": "failed"}}})",
        "t.json", error);
    ASSERT_TRUE(c) << error;
    EXPECT_FALSE(c->brisa.rewardedVideo.fills);
    EXPECT_EQ(c->brisa.rewardedVideo.fillCount, 2);
    EXPECT_EQ(c->brisa.rewardedVideo.loadSeconds, 1.5f);
    // Zero is a valid length, the lowest of the accepted range 0 to 600.
    EXPECT_EQ(c->brisa.rewardedVideo.seconds, 0);
    EXPECT_EQ(c->brisa.rewardedVideo.ends, VideoEnd::Failed);
    EXPECT_TRUE(c->kelvo.rewardedVideo.fills) << "what is left out keeps its default";
}

TEST(SimulatedAdsConfig, BadDocumentsNameTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The full message is compared, including the list of allowed names. That list depends on the
    // place: "splash" is refused under kelvo but known under tormel, and "ends" is refused for a
    // plain video but known for a rewarded one. Adding a network, an ad or a field therefore
    // changes these texts.
    const Case cases[] = {
        {"[1]", "t.json: not a JSON object"},
        {"{", "t.json: not a JSON object"},
        {R"({"other": {}})", "t.json: other: unknown network (kelvo, brisa, tormel)"},
        {R"({"kelvo": 3})", "t.json: kelvo: must be an object"},
        {R"({"kelvo": {"splash": {}}})",
         "t.json: kelvo.splash: unknown ad (interstitial, banner, rewardedVideo)"},
        {R"({"kelvo": {"banner": {"fills": 1}}})",
         "t.json: kelvo.banner.fills: must be true or false"},
        {R"({"tormel": {"splash": {"seconds": -1}}})",
         "t.json: tormel.splash.seconds: must be a number of seconds from 0 to 600"},
        {R"({"tormel": {"splash": {"seconds": 1e9}}})",
         "t.json: tormel.splash.seconds: must be a number of seconds from 0 to 600"},
        {R"({"brisa": {"video": {"fillCount": 2.5}}})",
         "t.json: brisa.video.fillCount: must be a whole number from 0 to 1000000"},
        {R"({"brisa": {"video": {"ends": "skipped"}}})",
         "t.json: brisa.video.ends: unknown field (fills, fillCount, loadSeconds, seconds)"},
        {R"({"brisa": {"rewardedVideo": {"ends": "later"}}})",
         "t.json: brisa.rewardedVideo.ends: must be \"finished\", \"skipped\", \"failed\" or "
         "\"closed\""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string error;
        EXPECT_FALSE(SimulatedAdsConfig::parse(c.text, "t.json", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace wildhop
