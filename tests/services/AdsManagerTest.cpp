/*
 * Drives AdsManager against simulated networks and checks which ad appears and what its ending
 * does to coins, the level and the clock. A test fixes how the networks fill, load and end, starts
 * the manager, requests an ad and moves the engine on in simulated seconds. Settings have to be
 * made before start(), which sets the networks up. What was shown is read back from the engine's
 * log, so tests that count single calls clear it first. One preference, InviteAds, decides whether
 * a finished video pays coins or acts on the level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "control/LevelScene.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/ui/UiRect.h"
#include "services/AdsManager.h"
#include "services/AdsScene.h"

namespace wildhop::testing {
namespace {

// ---- interstitials ----

struct InterstitialCase {
    const char* name;
    // Whether each network has an ad to give; a network set to false never fills its request.
    bool kelvo, brisa, tormel;
    /// What each of twelve ShowInterstitial calls shows: K(elvo), B(risa), T(ormel), -.
    const char* shows;
};

class InterstitialChain : public ::testing::TestWithParam<InterstitialCase> {};

// Reduces what one call showed to one character: the network's initial, a dash for nothing, or a
// question mark for more than one ad. No expected pattern contains a question mark, so a call that
// shows two ads fails.
char letter(const std::vector<std::string>& shown) {
    if (shown.empty()) {
        return '-';
    }
    return shown.size() == 1 ? shown[0][0] : '?';
}

// Even-numbered calls show nothing. With all three ready, calls 1 and 3 give Kelvo and call 5
// Brisa, then 7 and 9 give Kelvo and 11 Tormel: every third showing goes to a backup, and the two
// backups take turns. Twelve calls cover that cycle once in full.
TEST_P(InterstitialChain, TwelveRequestsAlternateAndFallBack) {
    const InterstitialCase& c = GetParam();
    SimulatedAdsConfig config;
    config.kelvo.interstitial.fills = c.kelvo;
    config.brisa.video.fills = c.brisa;
    config.tormel.interstitial.fills = c.tormel;
    AdsRun run(config);
    AdsManager& ads = run.start();
    std::string got;
    for (int i = 0; i < 12; ++i) {
        // Clearing the log makes shown() list this call's ads and not those of earlier calls.
        run.e.log().clear();
        ads.ShowInterstitial();
        runSeconds(run.e, 2.5f);  // shown, closed after 2 s, the next one loaded
        got += letter(run.shown());
        EXPECT_FALSE(run.adOnScreen()) << "call " << i + 1;
    }
    EXPECT_EQ(got, c.shows);
}

// Fallback is not symmetrical. Without Brisa its turn passes to Tormel, giving K-K-T-, but with
// only Brisa ready the turns meant for Tormel stay empty, so it shows on calls 1, 5 and 9 alone.
// Without Kelvo the backups alternate over all the odd calls.
INSTANTIATE_TEST_SUITE_P(
    Readiness, InterstitialChain,
    ::testing::Values(InterstitialCase{"AllReady", true, true, true, "K-K-B-K-K-T-"},
                      InterstitialCase{"KelvoNeverLoads", false, true, true, "B-T-B-T-B-T-"},
                      InterstitialCase{"BrisaNotReady", true, false, true, "K-K-T-K-K-T-"},
                      InterstitialCase{"OnlyTormel", false, false, true, "T-T-T-T-T-T-"},
                      InterstitialCase{"OnlyBrisa", false, true, false, "B---B---B---"},
                      InterstitialCase{"NothingReady", false, false, false, "------------"}),
    [](const auto& info) { return std::string(info.param.name); });

// This chain has no silent calls: Kelvo takes the first and third, and the backup between them is
// Brisa on the second call and Tormel on the fourth.
TEST(Interstitials, TheSecondChainAlternatesKelvoAndTheBackupAndTormelShowsOnceLoaded) {
    AdsRun run;
    AdsManager& ads = run.start();
    std::string got;
    for (int i = 0; i < 4; ++i) {
        run.e.log().clear();
        ads.ShowMultiInterstitial_2();
        runSeconds(run.e, 2.5f);
        got += letter(run.shown());
    }
    EXPECT_EQ(got, "KBKT");
    EXPECT_TRUE(run.e.log().contains("Ad shown: Tormel interstitial adTagIfNeeded"));
}

// ---- banners ----

TEST(Banners, ShowAndHideTheKelvoBannerAtTheBottom) {
    AdsRun run;
    AdsManager& ads = run.start();
    EXPECT_FALSE(run.kelvo().bannerShown()) << "created hidden";
    ads.ShowBanner();
    EXPECT_TRUE(run.kelvo().bannerShown());
    EXPECT_FALSE(run.tormel().bannerShown());
    SceneObject* strip = run.e.findByName("KelvoBanner");
    ASSERT_NE(strip, nullptr);
    // A lower anchor of (0.5, 0) is the middle of the bottom edge, as UI coordinates count up from
    // the bottom.
    EXPECT_EQ(strip->get<UiRect>()->anchorMin, Vec2(0.5f, 0));
    ads.HideBanner();
    EXPECT_FALSE(run.kelvo().bannerShown());
    ads.ShowBannerTormel();
    EXPECT_TRUE(run.tormel().bannerShown());
    // One HideBanner call has to serve both networks: above it hid Kelvo's banner, here it hides
    // Tormel's.
    ads.HideBanner();
    EXPECT_FALSE(run.tormel().bannerShown());
}

// An empty answer and a missing network are treated differently. A Kelvo that is present but has
// no banner leaves the strip empty, while a null Kelvo makes ShowBanner turn to Tormel. The first
// run sits in its own block so that it ends before the second begins, since the manager is reached
// through a static Instance().
TEST(Banners, AKelvoBannerThatNeverFillsShowsNothingAndABuildWithoutKelvoShowsTormel) {
    {
        SimulatedAdsConfig config;
        config.kelvo.banner.fills = false;
        AdsRun run(config);
        AdsManager& ads = run.start();
        ads.ShowBanner();
        EXPECT_FALSE(run.kelvo().bannerShown());
        EXPECT_FALSE(run.tormel().bannerShown());
    }
    AdsRun withoutKelvo;
    // Removed before start(), so the manager never sets this network up.
    withoutKelvo.e.adNetworks().kelvo.reset();
    AdsManager& other = withoutKelvo.start();
    other.ShowBanner();
    EXPECT_TRUE(withoutKelvo.tormel().bannerShown());
}

// ---- set-up, identifiers and consent ----

TEST(SetUp, IdentifiersArePrefixAndSuffixAndOneOrchestratorStays) {
    AdsRun run;
    AdsManager& ads = run.start();
    EXPECT_EQ(ads.ID(), "wildhop-kelvo-placeholder/");
    EXPECT_EQ(run.kelvo().interstitialUnit(), "wildhop-kelvo-placeholder/interstitial");
    EXPECT_EQ(run.kelvo().bannerUnit(), "wildhop-kelvo-placeholder/banner");
    EXPECT_EQ(run.kelvo().rewardedUnit(), "wildhop-kelvo-placeholder/rewarded");
    EXPECT_TRUE(run.kelvo().initialized());
    EXPECT_EQ(run.brisa().gameId(), "brisa-game");
    EXPECT_FALSE(run.brisa().testMode());
    EXPECT_EQ(run.tormel().accountSetUp(), "tormel-setup");
    EXPECT_EQ(AdsManager::Instance(), &ads);
    EXPECT_EQ(ads.object().residence(), Residence::Persistent);

    // A second manager must notice the first, remove its whole object within a frame and leave
    // Instance() alone.
    SceneObject& copy = run.e.createObject("AdsCopy");
    copy.add<AdsManager>();
    run.e.runFrame();
    EXPECT_EQ(run.e.findByName("AdsCopy"), nullptr) << "a later copy removes itself";
    EXPECT_EQ(AdsManager::Instance(), &ads);
    // One load comes from the first manager's set-up; a second would mean the copy had also asked
    // for a video.
    EXPECT_EQ(run.kelvo().rewardedLoads(), 1) << "the copy set nothing up";
}

struct ConsentCase {
    const char* name;
    int personalizedAds;  // -1: key missing
    bool personalised;
};

class Consent : public ::testing::TestWithParam<ConsentCase> {};

// Just a stored 0 counts as a refusal: a missing key and an odd value such as 7 both mean consent.
// A refusal adds the single extra npa = 1 to requests; with consent the extra is absent and reads
// as an empty string.
TEST_P(Consent, RequestsAndTormelFollowThePersonalisedAdsKey) {
    const ConsentCase& c = GetParam();
    AdsRun run;
    if (c.personalizedAds >= 0) {
        run.e.prefs().setInt("PersonalizedAds", c.personalizedAds);
    }
    int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    AdsManager& ads = run.start();
    EXPECT_EQ(run.kelvo().lastRequest().extra("npa"), c.personalised ? "" : "1");
    EXPECT_EQ(ads.CreateAdRequest().extras.size(), c.personalised ? 0u : 1u);
    EXPECT_EQ(run.tormel().consentType(), "pas");
    EXPECT_EQ(run.tormel().consentGiven(), c.personalised);
    // The time must lie between the moment before start() and a minute later, in milliseconds. A
    // value in seconds would be about a thousand times too small and fail the lower bound.
    EXPECT_GE(run.tormel().consentTimestamp(), before);
    EXPECT_LT(run.tormel().consentTimestamp(), before + 60000);
}

INSTANTIATE_TEST_SUITE_P(Keys, Consent,
                         ::testing::Values(ConsentCase{"Missing", -1, true},
                                           ConsentCase{"Yes", 1, true}, ConsentCase{"No", 0, false},
                                           ConsentCase{"Other", 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- rewarded videos on the map ----

struct MapVideoCase {
    const char* name;
    // When false, Kelvo has no video and the request falls to Brisa, so the same endings are
    // tested on both networks.
    bool kelvoReady;
    VideoEnd ends;
    int coinsAfter;
    int inviteAfter;
};

class FreeCoins : public ::testing::TestWithParam<MapVideoCase> {};

// From 12 coins a finished video leads to 42 and puts InviteAds back to 0. Skipped, closed and
// failed videos leave 12 coins and InviteAds at 1. The achievement counter stays at 40 throughout.
TEST_P(FreeCoins, AFinishedVideoPaysThirtyAnyOtherEndNothing) {
    const MapVideoCase& c = GetParam();
    SimulatedAdsConfig config;
    config.kelvo.rewardedVideo.fills = c.kelvoReady;
    // Both networks get the same ending, so the case holds whichever of them shows the video.
    config.kelvo.rewardedVideo.ends = c.ends;
    config.brisa.rewardedVideo.ends = c.ends;
    AdsRun run(config);
    run.e.prefs().setInt("Coin", 12);
    run.e.prefs().setInt("CoinAchievement", 40);
    AdsManager& ads = run.start();
    // This marks the video as one watched for coins. Without it the reward would be meant for a
    // level.
    run.e.prefs().setInt("InviteAds", 1);  // the map's free-coin button
    ads.ShowRewardedAd();
    ASSERT_EQ(run.shown().size(), 1u);
    EXPECT_EQ(run.shown()[0], c.kelvoReady ? "Kelvo rewarded video" : "Brisa rewardedVideo");
    // The video lasts five seconds: 4.9 stops just short of its end, and the further 0.3 goes just
    // past it.
    runSeconds(run.e, 4.9f);
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 12) << "nothing before the video ends";
    runSeconds(run.e, 0.3f);
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), c.coinsAfter);
    EXPECT_EQ(run.e.prefs().getInt("InviteAds", 0), c.inviteAfter);
    EXPECT_EQ(run.e.prefs().getInt("CoinAchievement", 0), 40);
    EXPECT_FALSE(run.adOnScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FreeCoins,
    ::testing::Values(MapVideoCase{"KelvoFinished", true, VideoEnd::Finished, 42, 0},
                      MapVideoCase{"KelvoSkipped", true, VideoEnd::Skipped, 12, 1},
                      MapVideoCase{"KelvoClosed", true, VideoEnd::Closed, 12, 1},
                      MapVideoCase{"KelvoFailed", true, VideoEnd::Failed, 12, 1},
                      MapVideoCase{"BrisaFinished", false, VideoEnd::Finished, 42, 0},
                      MapVideoCase{"BrisaSkipped", false, VideoEnd::Skipped, 12, 1},
                      MapVideoCase{"BrisaFailed", false, VideoEnd::Failed, 12, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The first request starts with Kelvo and the second with Brisa, even though both are ready each
// time. The first block shows that an empty Kelvo passes its turn on at once.
TEST(RewardedChain, TheFirstRequestAsksKelvoFirstTheSecondBrisaFirst) {
    {
        SimulatedAdsConfig config;
        config.kelvo.rewardedVideo.fills = false;
        AdsRun run(config);
        AdsManager& ads = run.start();
        run.e.prefs().setInt("InviteAds", 1);
        ads.ShowRewardedAd();  // Kelvo first: not loaded, so Brisa
        EXPECT_EQ(run.shown(), std::vector<std::string>{"Brisa rewardedVideo"});
    }
    AdsRun both;
    AdsManager& second = both.start();
    both.e.prefs().setInt("InviteAds", 1);
    second.ShowRewardedAd();
    runSeconds(both.e, 5.5f);
    second.ShowRewardedAd();
    EXPECT_EQ(both.shown(),
              (std::vector<std::string>{"Kelvo rewarded video", "Brisa rewardedVideo"}));
    runSeconds(both.e, 5.5f);
    // The first payment cleared InviteAds and nothing set it again, so the total is 30 and not 60.
    EXPECT_EQ(both.e.prefs().getInt("Coin", 0), 30) << "the second video found InviteAds 0";
}

// Each of the two requests logs one line, so the chain stops after trying both networks and does
// not bounce between them. The load count stays at the one from set-up.
TEST(RewardedChain, NeitherNetworkReadyShowsNothingAndTriesEachOnce) {
    SimulatedAdsConfig config;
    config.kelvo.rewardedVideo.fills = false;
    config.brisa.rewardedVideo.fills = false;
    AdsRun run(config);
    AdsManager& ads = run.start();
    run.e.log().clear();
    ads.ShowRewardedAd();
    ads.ShowRewardedAd();
    EXPECT_TRUE(run.shown().empty());
    EXPECT_EQ(std::count(run.e.log().lines().begin(), run.e.log().lines().end(),
                         "No rewarded video ready"),
              2);
    EXPECT_EQ(run.kelvo().rewardedLoads(), 1) << "a failed load is not retried";
}

TEST(RewardedChain, TheCloseButtonEndsAVideoEarlyWithoutAReward) {
    AdsRun run;
    AdsManager& ads = run.start();
    run.e.prefs().setInt("InviteAds", 1);
    ads.ShowRewardedAd();
    // One second in, the video is far from its five-second end, so the ending seen below comes
    // from the button.
    runSeconds(run.e, 1);
    SceneObject* close = run.e.findByName("AdCloseButton");
    ASSERT_NE(close, nullptr);
    close->get<Button>()->tap();
    runSeconds(run.e, 0.1f);
    EXPECT_FALSE(run.adOnScreen());
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 0);
    // Still 1: an early close leaves the free-coin request unpaid and does not cancel it.
    EXPECT_EQ(run.e.prefs().getInt("InviteAds", 0), 1);
    EXPECT_EQ(run.kelvo().rewardedLoads(), 2) << "closed: the next video is asked for";
}

// A skipped free-coin video leaves InviteAds at 1. WatchVideo has to clear it before the ad plays,
// or the finished continue video would pay 30 coins and leave the player dead.
TEST(RewardedChain, ASkippedFreeCoinVideoNoLongerTurnsAContinueIntoCoins) {
    AdsRun run;
    run.e.prefs().setInt("Coin", 100);
    AdsManager& ads = run.start();
    Level level(run.e);
    run.e.runFrame();
    run.e.prefs().setInt("InviteAds", 1);  // skipped earlier on the map: still 1
    level.game.CheckPointUnlock();
    level.game.PlayerBleed();
    level.game.PlayerBleed();
    level.game.PlayerBleed();
    level.game.GameOver();
    level.game.WatchVideo();
    // The default of 1 makes a missing key fail as well, so the value must really have been
    // written as 0.
    EXPECT_EQ(run.e.prefs().getInt("InviteAds", 1), 0);
    EXPECT_EQ(run.shown(), std::vector<std::string>{"Kelvo rewarded video"});
    runSeconds(run.e, 5.2f);
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 100) << "a continue, not coins";
    // The respawn follows about a second after the video ends: 5.2 and 1.1 seconds take the run
    // just past both.
    runSeconds(run.e, 1.1f);
    EXPECT_FALSE(level.game.isGameOver) << "the player is back";
    EXPECT_FALSE(level.player.IsDead());
    (void)ads;
}

// ---- rewarded videos in a level ----

struct LevelVideoCase {
    const char* name;
    bool kelvoReady;
    VideoEnd ends;
    // The expected value of both isGameOver and IsDead once the video and any respawn are over.
    bool gameOverAfter;
};

class ContinueVideo : public ::testing::TestWithParam<LevelVideoCase> {};

TEST_P(ContinueVideo, AFinishedVideoRespawnsASkippedOrFailedBrisaVideoEndsTheLevel) {
    const LevelVideoCase& c = GetParam();
    SimulatedAdsConfig config;
    config.kelvo.rewardedVideo.fills = c.kelvoReady;
    config.kelvo.rewardedVideo.ends = c.ends;
    config.brisa.rewardedVideo.ends = c.ends;
    AdsRun run(config);
    AdsManager& ads = run.start();
    Level level(run.e);
    // One frame lets the level's objects start before the test calls into them.
    run.e.runFrame();
    level.game.CheckPointUnlock();
    // Three hits leave the player dead, so a respawn can be told from a player who never died.
    level.game.PlayerBleed();
    level.game.PlayerBleed();
    level.game.PlayerBleed();
    level.game.GameOver();
    ASSERT_TRUE(level.game.isGameOver);
    level.game.WatchVideo();
    // Long enough for the five-second video and the respawn about a second later.
    runSeconds(run.e, 6.5f);
    EXPECT_EQ(level.game.isGameOver, c.gameOverAfter);
    EXPECT_EQ(level.player.IsDead(), c.gameOverAfter);
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 0);
    (void)ads;
}

// The level is already over when the video starts, so true means that nothing revived the player.
// A Kelvo video closed early gives the same result here as a failed Brisa video, although in a
// level still being played the two differ.
INSTANTIATE_TEST_SUITE_P(
    Ends, ContinueVideo,
    ::testing::Values(LevelVideoCase{"KelvoFinished", true, VideoEnd::Finished, false},
                      LevelVideoCase{"KelvoClosedEarly", true, VideoEnd::Closed, true},
                      LevelVideoCase{"BrisaFinished", false, VideoEnd::Finished, false},
                      LevelVideoCase{"BrisaSkipped", false, VideoEnd::Skipped, true},
                      LevelVideoCase{"BrisaFailed", false, VideoEnd::Failed, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock is stopped for the length of the video. At 4.5 seconds the scale is 0 and the
// countdown text is unchanged; at 5.1 the video is over and the scale is 1 again; about a second
// later the player is back.
TEST(ContinueVideo, TheLevelAndItsCountdownStandStillUnderTheVideo) {
    AdsRun run;
    AdsManager& ads = run.start();
    Level level(run.e);
    run.e.runFrame();
    level.game.CheckPointUnlock();
    level.game.GameOver();
    runSeconds(run.e, 2.05f);
    // A copy, not a reference: a reference would follow the label, and the comparison below could
    // never fail.
    const std::string before = level.game.continueTime->text;
    level.game.WatchVideo();
    runSeconds(run.e, 4.5f);
    EXPECT_EQ(run.e.time().timeScale(), 0);
    EXPECT_EQ(level.game.continueTime->text, before) << "the offer's countdown waits";
    runSeconds(run.e, 0.6f);
    EXPECT_EQ(run.e.time().timeScale(), 1);
    runSeconds(run.e, 1.1f);
    EXPECT_FALSE(level.game.isGameOver) << "respawned";
    (void)ads;
}

// The end of the video must put back the time scale it found, 0 here, and not simply set it to 1,
// which would restart the game behind its pause menu. The coins are paid all the same.
TEST(ContinueVideo, AVideoOverThePauseMenuLeavesTheGamePaused) {
    AdsRun run;
    AdsManager& ads = run.start();
    run.e.time().setTimeScale(0);
    run.e.prefs().setInt("InviteAds", 1);
    ads.ShowRewardedAd();
    runSeconds(run.e, 5.5f);
    EXPECT_EQ(run.e.time().timeScale(), 0);
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 30);
}

// Here the player is alive and nothing has ended the level, so the game over comes from the failed
// video itself. InviteAds is not set, which makes this a level's video and not one for coins.
TEST(ContinueVideo, ASkippedOrFailedBrisaVideoEndsALevelInPlayWithGameOver) {
    for (VideoEnd end : {VideoEnd::Skipped, VideoEnd::Failed}) {
        SimulatedAdsConfig config;
        config.kelvo.rewardedVideo.fills = false;
        config.brisa.rewardedVideo.ends = end;
        AdsRun run(config);
        AdsManager& ads = run.start();
        Level level(run.e);
        run.e.runFrame();
        ads.ShowRewardedAd();
        runSeconds(run.e, 5.2f);
        EXPECT_TRUE(level.game.isGameOver);
    }
}

// The counterpart of the Brisa case above: a Kelvo video closed early does not end a level in
// play. The two loads are the one from set-up and the one made after the close.
TEST(ContinueVideo, AKelvoVideoClosedBeforeItsRewardOnlyAsksForTheNext) {
    SimulatedAdsConfig config;
    config.kelvo.rewardedVideo.ends = VideoEnd::Closed;
    AdsRun run(config);
    AdsManager& ads = run.start();
    Level level(run.e);
    run.e.runFrame();
    ads.ShowRewardedAd();
    runSeconds(run.e, 5.5f);
    EXPECT_FALSE(level.game.isGameOver);
    EXPECT_EQ(run.kelvo().rewardedLoads(), 2);
}

TEST(ContinueVideo, AKelvoLoadThatFailsEndsTheLevelOnlyWhileItsOfferWaitsForAVideo) {
    // The reload after a watched video fails while the player runs on: the level goes on.
    {
        SimulatedAdsConfig config;
        // The first load succeeds and later ones fail, so the video can be watched but its
        // replacement never arrives.
        config.kelvo.rewardedVideo.fillCount = 1;
        config.brisa.rewardedVideo.fills = false;
        AdsRun run(config);
        AdsManager& ads = run.start();
        Level level(run.e);
        run.e.runFrame();
        ads.ShowRewardedAd();
        runSeconds(run.e, 6.5f);
        EXPECT_EQ(run.kelvo().rewardedLoads(), 2) << "the second load failed";
        EXPECT_FALSE(level.game.isGameOver);
        EXPECT_FALSE(level.player.IsDead());
    }

    // A Kelvo video still loading when the continue offer asks: its failure ends the level.
    SimulatedAdsConfig slow;
    slow.kelvo.rewardedVideo.fills = false;
    // The failure is reported after three seconds, so the request made now finds the load still
    // undecided. The level must wait for the outcome and not end at once.
    slow.kelvo.rewardedVideo.loadSeconds = 3;
    slow.brisa.rewardedVideo.fills = false;
    AdsRun waiting(slow);
    AdsManager& other = waiting.start();
    Level level2(waiting.e);
    waiting.e.runFrame();
    other.ShowRewardedAd();
    EXPECT_TRUE(waiting.shown().empty());
    EXPECT_FALSE(level2.game.isGameOver);
    // Just past the three seconds, when the load has failed and Brisa has nothing to offer either.
    runSeconds(waiting.e, 3.2f);
    EXPECT_TRUE(level2.game.isGameOver);
}

// The video was requested by a level that is gone by the time it finishes. Its ending must find no
// controller and do nothing: no coins, no new level, and the same manager still in place.
TEST(ContinueVideo, AVideoEndingAfterTheSceneChangedTouchesNothing) {
    AdsRun run;
    addScenes(run.e, {"Other"});
    AdsManager& ads = run.start();
    Level level(run.e);
    run.e.runFrame();
    level.game.CheckPointUnlock();
    level.game.GameOver();
    level.game.WatchVideo();
    runSeconds(run.e, 1);
    ASSERT_TRUE(run.e.loadScene("Other"));
    runSeconds(run.e, 1);
    EXPECT_TRUE(run.adOnScreen()) << "the ad outlives the scene";
    EXPECT_EQ(run.e.findFirst<GameController>(), nullptr);
    // Six seconds in all since the request, past the five-second end of the video.
    runSeconds(run.e, 4);
    EXPECT_FALSE(run.adOnScreen());
    EXPECT_EQ(run.e.prefs().getInt("Coin", 0), 0);
    EXPECT_EQ(run.e.findFirst<GameController>(), nullptr) << "no level was made up";
    EXPECT_EQ(AdsManager::Instance(), &ads);
}

// ---- the splash and the screen ----

TEST(Splash, ShowsFullScreenAndClosesItselfAfterTwoSeconds) {
    AdsRun run;
    AdsManager& ads = run.start();
    ads.ShowSplashTormel();
    EXPECT_EQ(run.shown(), std::vector<std::string>{"Tormel splash"});
    runSeconds(run.e, 1.9f);
    EXPECT_TRUE(run.adOnScreen());
    runSeconds(run.e, 0.2f);
    EXPECT_FALSE(run.adOnScreen());
}

TEST(AdScreen, WhileAnAdCoversTheScreenTapsGoToTheAdOnly) {
    AdsRun run;
    AdsManager& ads = run.start();
    SceneObject& button = run.e.createObject("MenuButton");
    button.add<UiRect>();
    button.add<Image>();
    int taps = 0;
    button.add<Button>().onTap.push_back([&] { ++taps; });
    std::string error;
    auto script = ScriptedInput::parse("3 tap MenuButton\n10 tap MenuButton\n200 tap MenuButton\n",
                                       "test", error);
    ASSERT_TRUE(script) << error;
    // Clears the current input feed, so that the script attached below is the one source of taps.
    run.e.setInputFeed({});
    uint64_t first = run.e.time().frameCount();
    // The script counts frames from the start of the run; two frames have gone already.
    ASSERT_EQ(first, 2u);
    script->attach(run.e);
    run.e.runFrame();  // frame 3: the tap lands
    EXPECT_EQ(taps, 1);
    ads.ShowSplashTormel();
    // Thirty frames take the run from 3 to 33, with the splash up throughout, so the tap at frame
    // 10 must not reach the button.
    runSeconds(run.e, 0.5f);  // frame 10 falls under the splash
    EXPECT_EQ(taps, 1);
    // The log line shows that the second tap was tried and blocked, and not merely never sent.
    EXPECT_TRUE(run.e.log().contains(
        "Scripted input: button \"MenuButton\" is covered (by an ad or a panel)"));
    // 192 more frames end at about 225, past the tap at 200; the splash has closed by around frame
    // 123.
    runSeconds(run.e, 3.2f);  // frame 200: the splash is gone
    EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace wildhop::testing
