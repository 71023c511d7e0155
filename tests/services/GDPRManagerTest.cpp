/*
 * Drives the consent step in a simulated engine, from the first scene through the stored answer to
 * the loaded Home scene. FirstScene wires a GDPRManager to its panel and a CanvasLoading to its
 * overlay; the tests then advance frames and read preferences, active flags and the scene name. A
 * later start is imitated by setting the c_gdpr preference before FirstScene is built.
 */
#include <gtest/gtest.h>

#include "menus/CanvasLoading.h"
#include "menus/MenuScene.h"
#include "services/GDPRManager.h"

namespace wildhop {
namespace {

using namespace testing;

/// The first scene: the consent panel, its manager and the first loader.
struct FirstScene {
    explicit FirstScene(Engine& engine) : e(engine) {
        addMarkedScenes(e, {"First", "Home"});
        e.openScene("First");
        panel = &e.createObject("ConsentPanel");
        SceneObject& loaderObject = e.createObject("FirstLoader");
        // The overlay starts inactive, so finding it active later proves that the load has begun.
        overlay = &e.createObject("Overlay", &loaderObject.transform());
        overlay->setActive(false);
        loader = &loaderObject.add<CanvasLoading>();
        loader->loadingScreen = overlay;
        consent = &e.createObject("Consent").add<GDPRManager>();
        consent->gdpr = panel;
    }
    Engine& e;
    SceneObject* panel = nullptr;
    SceneObject* overlay = nullptr;
    CanvasLoading* loader = nullptr;
    GDPRManager* consent = nullptr;
};

// The member pointer lets one test body press either button.
struct AnswerCase {
    const char* name;
    void (GDPRManager::*answer)();
    int personalised;
};

class ConsentAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConsentAnswer, IsKeptAndOneLoadOfHomeFollows) {
    Engine e;
    MenuAdsSpy ads;
    FirstScene first(e);
    e.runFrames(10);
    EXPECT_TRUE(first.panel->activeSelf()) << "asking until answered";
    EXPECT_FALSE(first.overlay->activeSelf());
    (first.consent->*GetParam().answer)();
    EXPECT_EQ(e.prefs().getInt("c_gdpr"), 1);
    // The default of -1 differs from both answers; with 0, a missing key would pass as "No".
    EXPECT_EQ(e.prefs().getInt("PersonalizedAds", -1), GetParam().personalised);
    e.runFrame();
    EXPECT_FALSE(first.panel->activeSelf());
    EXPECT_TRUE(first.overlay->activeSelf()) << "the load begins the frame after the answer";
    e.runFrames(framesFor(e, 1.0f) + 1);
    EXPECT_EQ(e.sceneName(), "Home");
    // Counted besides the scene name, which would read "Home" after a second load too.
    EXPECT_EQ(ads.splashes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer,
                         ::testing::Values(AnswerCase{"Yes", &GDPRManager::setConsentYes, 1},
                                           AnswerCase{"No", &GDPRManager::setConsentNo, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(GDPRManager, LaterStartsPassStraightOnAndLoadHomeOnce) {
    Engine e;
    MenuAdsSpy ads;
    e.prefs().setInt("c_gdpr", 1);
    FirstScene first(e);
    e.runFrame();
    EXPECT_FALSE(first.panel->activeSelf());
    EXPECT_TRUE(first.overlay->activeSelf());
    e.runFrames(framesFor(e, 1.0f) + 1);
    EXPECT_EQ(e.sceneName(), "Home");
    EXPECT_EQ(ads.splashes.size(), 1u);
    EXPECT_FALSE(e.prefs().hasKey("PersonalizedAds")) << "a later start asks nothing";
}

TEST(GDPRManager, BackQuitsWhileAskingAndDuringTheSecondBeforeHome) {
    // Each pass has its own engine, so neither the quit request nor the stored answer carries
    // over.
    for (bool answered : {false, true}) {
        Engine e;
        if (answered) {
            e.prefs().setInt("c_gdpr", 1);
        }
        FirstScene first(e);
        e.runFrames(20);
        EXPECT_FALSE(e.app().quitRequested());
        e.input().setKey(Key::Back, true);
        // Called directly, so the key is handled without running another engine frame.
        first.consent->onFrame();
        EXPECT_TRUE(e.app().quitRequested()) << (answered ? "answered" : "asking");
    }
}

}  // namespace
}  // namespace wildhop
