/*
 * Drives the home screen through the engine and checks what it asks of the ads, sound, saved
 * settings and app. The Home fixture builds the scene in code, and its component reads those
 * settings in the first frame, so saved keys and the ad spy must be in place before that frame.
 * Tests then call the button handlers directly or set the back key, and run frames only where a
 * delay or a scene load has to pass.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"
#include "menus/HomeControl.h"
#include "menus/MenuScene.h"
#include "platform/ads/SimulatedAdScreen.h"

namespace wildhop {
namespace {

using namespace testing;

struct Home {
    explicit Home(Engine& engine) : e(engine) {
        // Both scenes are registered before one is opened, and the objects are created afterwards
        // so that they belong to the opened scene.
        addMarkedScenes(e, {"Home", "LevelManager"});
        e.openScene("Home");
        audio = &addSoundService(e);
        screen = &addLoadingScreen(e);
        SceneObject& button = e.createObject("SoundButton");
        soundOn = &e.createObject("SoundOn", &button.transform());
        home = &e.createObject("Home").add<HomeControl>();
        home->soundOn = soundOn;
    }
    Engine& e;
    AudioController* audio = nullptr;
    LoadingScreen* screen = nullptr;
    SceneObject* soundOn = nullptr;
    HomeControl* home = nullptr;
};

TEST(HomeControl, StartsTheMenuTrackAndShowsTheBannerHalfASecondLater) {
    Engine e;
    MenuAdsSpy ads;
    Home home(e);
    e.runFrame();
    EXPECT_EQ(timesPlayed(e, 13), 1);
    EXPECT_TRUE(ads.bannersShown.empty());
    // The extra frame covers rounding: at 1/60 s per frame, framesFor gives 30 and the test runs
    // 31.
    e.runFrames(framesFor(e, 0.5f) + 1);
    ASSERT_EQ(ads.bannersShown.size(), 1u);
    EXPECT_GE(ads.bannersShown[0], 0.5f);
}

TEST(HomeControl, SoundToggleFollowsAndWritesMute) {
    Engine e;
    e.prefs().setInt("Mute", 1);
    Home home(e);
    e.runFrame();
    EXPECT_FALSE(home.soundOn->activeSelf());
    home.home->ChangeSound();
    EXPECT_EQ(e.prefs().getInt("Mute"), 0);
    EXPECT_TRUE(home.soundOn->activeSelf());
    home.home->ChangeSound();
    EXPECT_EQ(e.prefs().getInt("Mute"), 1);
    EXPECT_FALSE(home.soundOn->activeSelf());
    EXPECT_TRUE(home.audio->music->mute());
}

TEST(HomeControl, PlayHidesTheBannerAndAsksForAnInterstitialBehindTheOverlay) {
    Engine e;
    MenuAdsSpy ads;
    Home home(e);
    e.runFrame();
    home.home->PlayGame();
    EXPECT_EQ(ads.bannersHidden.size(), 1u);
    EXPECT_EQ(ads.interstitials.size(), 1u);
    // The spy samples the overlay inside the interstitial request, so this proves the order: the
    // overlay was already up when the ad was asked for.
    EXPECT_TRUE(ads.overlayUpAtInterstitial);
    EXPECT_EQ(timesPlayed(e, 14), 1);
    home.home->PlayGame();  // a second tap while loading is ignored
    EXPECT_EQ(ads.interstitials.size(), 1u);
    e.runFrames(framesFor(e, 1.0f) + 2);
    EXPECT_EQ(e.sceneName(), "LevelManager");
}

TEST(HomeControl, BackKeyAndExitQuit) {
    Engine e;
    Home home(e);
    e.runFrame();
    EXPECT_FALSE(e.app().quitRequested());
    e.input().setKey(Key::Back, true);
    home.home->onFrame();
    EXPECT_TRUE(e.app().quitRequested());
    // A second engine is needed because the first one already has its quit request set, which
    // would hide whether ExitGame does anything.
    Engine e2;
    Home other(e2);
    e2.runFrame();
    other.home->ExitGame();
    EXPECT_TRUE(e2.app().quitRequested());
}

// A full-screen ad over the home screen (the splash after the first start) takes the back
// key: pressing it there must not quit the game behind the ad. Once the ad is gone, back
// quits again.
TEST(HomeControl, BackKeyUnderAnAdDoesNotQuit) {
    Engine e;
    Home home(e);
    e.runFrame();
    openAdScreen(e, {"TEST", "Splash", Color(0, 0, 1, 1)}, 0.5f, nullptr);
    e.runFrame();
    e.input().setKey(Key::Back, true);
    home.home->onFrame();
    EXPECT_FALSE(e.app().quitRequested());
    // The key is released while the ad runs out; otherwise a quit during those frames could
    // satisfy the last check before back is pressed again.
    e.input().setKey(Key::Back, false);
    e.runFrames(framesFor(e, 0.5f) + 2);
    e.input().setKey(Key::Back, true);
    home.home->onFrame();
    EXPECT_TRUE(e.app().quitRequested());
}

TEST(HomeControl, RateOpensTheStorePageOfTheGame) {
    Engine e;
    Home home(e);
    e.app().setStorePagePrefix("https://store.example/app?id=");
    e.app().setPackageIdentifier("org.wildhop.game");
    e.runFrame();
    home.home->RateGame();
    ASSERT_EQ(e.app().opened().size(), 1u);
    EXPECT_EQ(e.app().opened()[0], "https://store.example/app?id=org.wildhop.game");
}

}  // namespace
}  // namespace wildhop
