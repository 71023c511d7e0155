/*
 * Checks the loading overlay's timing and its handling of scene requests, mostly by counting
 * engine frames. A request is accepted or refused at once by LoadLevel's result; an accepted one
 * raises the overlay, keeps the current scene for about a second and then switches. Scenes hold
 * only a marker object named after them, so finding "InHome" proves that Home was really built.
 * The last test covers CanvasLoading, a loader with the same overlay parts that also asks for a
 * splash ad.
 */
#include <gtest/gtest.h>

#include "menus/CanvasLoading.h"
#include "menus/MenuScene.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(LoadingScreen, TextCyclesEveryHalfSecondOverlayHidden) {
    Engine e;
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    EXPECT_EQ(screen.loadingText->text, "LOADING.");
    EXPECT_FALSE(shown(screen.loadingScreen));
    // Each text stays until more than half a second of frame time has been summed up.
    float changedAt = 0;
    for (const char* text : {"LOADING..", "LOADING...", "LOADING."}) {
        const std::string before = screen.loadingText->text;
        int frames = 0;
        // The limit of 100 frames makes a text that never changes fail the next check instead of
        // hanging the test.
        while (screen.loadingText->text == before && frames < 100) {
            e.runFrame();
            ++frames;
        }
        EXPECT_EQ(screen.loadingText->text, text);
        const float now = e.time().time();
        EXPECT_GE(now - changedAt, 0.5f - 1e-4f);
        // The change can only fall on a frame, so it may come up to one frame after the half
        // second. The small margin absorbs float rounding in the summed times.
        EXPECT_LE(now - changedAt, 0.5f + e.frameTime() + 1e-4f);
        changedAt = now;
    }
}

TEST(LoadingScreen, OverlayAtOnceAndTheSceneStaysForOneSecond) {
    Engine e;
    addMarkedScenes(e, {"Here", "LevelManager"});
    e.openScene("Here");
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    ASSERT_TRUE(screen.LoadLevel("LevelManager"));
    EXPECT_TRUE(shown(screen.loadingScreen));
    EXPECT_TRUE(screen.isLoading());
    // One frame short of a second the old scene must still be there; the three frames further down
    // leave room for the load to finish.
    e.runFrames(framesFor(e, 1.0f) - 1);
    ASSERT_NE(e.findByName("InHere"), nullptr);
    EXPECT_TRUE(shown(screen.loadingScreen));
    e.runFrames(3);
    EXPECT_NE(e.findByName("InLevelManager"), nullptr);
    // The loader was created after "Here" was opened, so it belongs to that scene and is removed
    // with it.
    EXPECT_EQ(e.findByName("Loader"), nullptr) << "the overlay ends with its scene";
}

TEST(LoadingScreen, BackgroundLoadIsActivatedAtNinetyPercentAndSwitchesNoSoonerThanASecond) {
    Engine e;
    addMarkedScenes(e, {"Here", "Home"});
    e.openScene("Here");
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    const float asked = e.time().time();
    ASSERT_TRUE(screen.LoadLevel("Home"));
    int frames = 0;
    int readyAt = -1;
    while (!e.findByName("InHome") && frames < 200) {
        // No load exists until the routine has begun one, hence the null check. Once 0.9 has been
        // seen, the readyAt test stops the inspection, since activation is allowed from then on.
        if (const SceneLoad* load = screen.load(); load && readyAt < 0) {
            EXPECT_FALSE(load->allowActivation()) << "held until the routine sees 0.9";
            if (load->progress() >= 0.9f) {
                readyAt = frames;
            }
        }
        e.runFrame();
        ++frames;
    }
    ASSERT_NE(e.findByName("InHome"), nullptr);
    // Progress is read before each frame runs. If 0.9 is first seen after 59 frames, the 60th must
    // both allow activation and bring the scene in, so the loop ends with frames at 60.
    EXPECT_EQ(frames, readyAt + 1) << "activated in the frame that reads 0.9";
    EXPECT_GE(e.time().time() - asked, 1.0f);
    EXPECT_LE(frames, framesFor(e, 1.0f) + 3);
    EXPECT_TRUE(sameSceneName(e.sceneName(), "Home"));
}

struct NameCase {
    const char* asked;
    const char* reached;
};

class SceneNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SceneNames, MatchWhateverTheirLetterCase) {
    Engine e;
    // The scenes by the names their files carry.
    addMarkedScenes(e, {"Here", "Home", "LevelManager", "Level7", "Level12", "LevelBoss2"});
    e.openScene("Here");
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    ASSERT_TRUE(screen.LoadLevel(GetParam().asked));
    e.runFrames(framesFor(e, 1.0f) + 3);
    // The engine reports the name under which the scene was registered, not the spelling that was
    // asked for.
    EXPECT_EQ(e.sceneName(), GetParam().reached);
}

// Every way the game asks for a scene: the map and the level use different spellings.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneNames,
    ::testing::Values(NameCase{"Home", "Home"}, NameCase{"LevelManager", "LevelManager"},
                      NameCase{"Level7", "Level7"}, NameCase{"level7", "Level7"},
                      NameCase{"level12", "Level12"}, NameCase{"LevelBoss2", "LevelBoss2"},
                      NameCase{"levelBoss2", "LevelBoss2"},
                      NameCase{"LEVELMANAGER", "LevelManager"}));

TEST(LoadingScreen, TheFirstRequestWinsUntilTheSwitch) {
    Engine e;
    addMarkedScenes(e, {"Here", "Home", "LevelManager"});
    e.openScene("Here");
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    ASSERT_TRUE(screen.LoadLevel("LevelManager"));
    // Twenty frames put the next requests in the middle of the wait. Even a repeat of the accepted
    // name is refused there.
    e.runFrames(20);
    EXPECT_FALSE(screen.LoadLevel("Home"));
    EXPECT_FALSE(screen.LoadLevel("LevelManager"));
    e.runFrames(framesFor(e, 1.0f));
    EXPECT_EQ(e.sceneName(), "LevelManager");
    e.runFrames(framesFor(e, 2.0f));
    EXPECT_EQ(e.sceneName(), "LevelManager") << "an ignored request never loads later";
}

TEST(LoadingScreen, AMissingSceneLogsOneLineAndChangesNothing) {
    Engine e;
    addMarkedScenes(e, {"Here"});
    e.openScene("Here");
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    const size_t linesBefore = e.log().lines().size();
    EXPECT_FALSE(screen.LoadLevel("Level2"));
    EXPECT_EQ(e.log().lines().size(), linesBefore + 1);
    EXPECT_FALSE(shown(screen.loadingScreen));
    EXPECT_FALSE(screen.isLoading());
    e.runFrames(framesFor(e, 2.0f));
    EXPECT_EQ(e.sceneName(), "Here");
    // Home is registered only now, so the same screen goes from a refused request to an accepted
    // one without a restart.
    addMarkedScenes(e, {"Home"});
    EXPECT_TRUE(screen.LoadLevel("Home")) << "a refused name does not block the next request";
}

TEST(LoadingScreen, SceneWithBadContentDropsTheOverlayAndStays) {
    Engine e;
    addMarkedScenes(e, {"Here"});
    // The scene's name is known, so LoadLevel accepts it. The last function reports the content
    // problems, and these stop the switch only later, after the overlay has been up.
    e.scenes().add(
        "Broken", [](Engine&) {}, [] { return std::vector<std::string>{"broken: bad field"}; });
    e.openScene("Here");
    LoadingScreen& screen = addLoadingScreen(e);
    e.runFrame();
    ASSERT_TRUE(screen.LoadLevel("Broken"));
    e.runFrames(framesFor(e, 1.0f) + 2);
    EXPECT_EQ(e.sceneName(), "Here");
    EXPECT_FALSE(shown(screen.loadingScreen));
    EXPECT_FALSE(screen.isLoading());
    EXPECT_TRUE(e.log().contains("broken: bad field"));
}

TEST(CanvasLoading, HidesTheOverlaySwitchesAtOnceAndAsksForOneSplash) {
    Engine e;
    MenuAdsSpy ads;
    addMarkedScenes(e, {"First", "Home"});
    e.openScene("First");
    SceneObject& o = e.createObject("FirstLoader");
    SceneObject& overlay = e.createObject("Overlay", &o.transform());
    overlay.setActive(false);
    // The component sits on the parent and not on the inactive overlay, so it runs and writes its
    // text while the overlay is hidden.
    auto& loader = o.add<CanvasLoading>();
    loader.loadingScreen = &overlay;
    loader.loadingText = &e.createObject("LoadingText", &overlay.transform()).add<Text>();
    e.runFrame();
    EXPECT_EQ(loader.loadingText->text, "LOADING.");
    loader.LoadLevel("Home");
    EXPECT_TRUE(overlay.activeSelf());
    // The two run lengths bracket the one-second mark: no switch and no splash one frame before
    // it, both present one frame after it.
    e.runFrames(framesFor(e, 1.0f) - 1);
    EXPECT_EQ(e.sceneName(), "First");
    EXPECT_TRUE(ads.splashes.empty());
    e.runFrames(2);
    EXPECT_EQ(e.sceneName(), "Home");
    ASSERT_EQ(ads.splashes.size(), 1u);
    EXPECT_GE(ads.splashes[0], 1.0f);
    // Many more frames in the new scene must not bring a second splash request.
    e.runFrames(120);
    EXPECT_EQ(ads.splashes.size(), 1u);
}

}  // namespace
}  // namespace wildhop
