/*
 * Checks how the engine finds a registered scene by name, when it swaps the old scene for the new
 * one, and what outlives the swap. Two small builders each make one object whose name tells which
 * scene is loaded. openScene has its objects ready at once, while loadScene and
 * loadSceneInBackground only take effect as frames are run.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace wildhop {
namespace {

class Ticker final : public Behaviour {
    WILDHOP_COMPONENT(Ticker)

public:
    // Points at a counter owned by the test, so it can still be read once the Ticker is gone with
    // its scene.
    int* ticks = nullptr;
    Routine count() {
        for (;;) {
            co_await nextFrame();
            ++*ticks;
        }
    }
};

void addScenes(Engine& e) {
    e.scenes().add("Home", [](Engine& en) { en.createObject("HomeThing"); });
    e.scenes().add("Level7", [](Engine& en) { en.createObject("LevelThing"); });
}

TEST(SceneLoad, NamesMatchWhateverTheirLetterCase) {
    // Only letter case is ignored: an added space or digit makes a different name, and an empty
    // name finds nothing.
    struct Case {
        const char* asked;
        bool found;
    } cases[] = {{"Level7", true},   {"level7", true},   {"LEVEL7", true}, {"LeVeL7", true},
                 {"Level 7", false}, {"Level70", false}, {"", false}};
    Engine e;
    addScenes(e);
    for (const auto& c : cases) {
        EXPECT_EQ(e.scenes().find(c.asked) != nullptr, c.found) << c.asked;
    }
    ASSERT_TRUE(e.loadScene("level7"));
    e.runFrame();
    EXPECT_EQ(e.sceneName(), "Level7") << "the registered spelling is kept";
    EXPECT_FALSE(e.loadScene("Nowhere"));
    EXPECT_TRUE(e.log().contains("Unknown scene \"Nowhere\""));
}

TEST(SceneLoad, ReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    Engine e;
    addScenes(e);
    e.openScene("Home");
    SceneObject& service = e.createObject("Sound");
    SceneObject& serviceChild = e.createObject("Music", &service.transform());
    // Only the parent is marked; the child survives because it hangs under it.
    e.keepAcrossLoads(service);
    Ref<SceneObject> home(e.findByName("HomeThing")), kept(service), keptChild(serviceChild);
    int ticks = 0;
    auto& t = e.findByName("HomeThing")->add<Ticker>();
    t.ticks = &ticks;
    t.startRoutine(t.count());

    e.loadScene("Level7");
    EXPECT_TRUE(home) << "the old scene lasts until the frame ends";
    e.runFrame();
    EXPECT_FALSE(home);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_NE(e.findByName("LevelThing"), nullptr);
    // The routine may have ticked in the frame that made the switch, so later frames are compared
    // with this value, not with zero.
    int before = ticks;
    e.runFrames(3);
    EXPECT_EQ(ticks, before) << "routines end with their scene";
    EXPECT_EQ(e.scheduler().liveCount(), 0u);
}

TEST(SceneLoad, BackgroundProgressHoldsAtNinetyPercentUntilAllowed) {
    Engine e;
    addScenes(e);
    e.openScene("Home");
    auto load = e.loadSceneInBackground("LEVEL7");
    ASSERT_TRUE(load);
    load->setAllowActivation(false);
    EXPECT_EQ(load->progress(), 0.0f);
    e.runFrames(5);
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(e.sceneName(), "Home");
    load->setAllowActivation(true);
    e.runFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(e.sceneName(), "Level7");
    EXPECT_EQ(e.loadSceneInBackground("Nowhere"), nullptr);
}

TEST(SceneLoad, AllowedFromTheStartSwitchesOnceReady) {
    Engine e;
    addScenes(e);
    e.openScene("Home");
    auto load = e.loadSceneInBackground("Level7");
    // The first frame brings progress to 0.9 and the second switches, so even an unhindered
    // background load takes two frames here.
    e.runFrame();
    EXPECT_EQ(load->progress(), 0.9f);
    e.runFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(e.sceneName(), "Level7");
}

}  // namespace
}  // namespace wildhop
