/*
 * Checks when the on-screen buttons hide and come back as the player changes between keys and
 * touch. Controls builds a small scene with two buttons, and each test sets `feed` to the input of
 * the next frame, runs frames, then looks at which buttons are active.
 */
#include <gtest/gtest.h>

#include <functional>

#include "control/OnScreenControls.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace wildhop {
namespace {

struct Controls {
    // The feed captures `this`, so a Controls must stay where it was built, and no frame may run
    // once it is gone.
    explicit Controls(Engine& e)
        : root(e.createObject("Controls")),
          left(e.createObject("MoveLeft", &root.transform())),
          jump(e.createObject("JumpButton", &root.transform())),
          controls(root.add<OnScreenControls>()) {
        e.setInputFeed([this](Engine& en) {
            if (feed) {
                feed(en.input());
            }
            // Clearing it makes each feed act in one frame only, even when a test then runs
            // several.
            feed = nullptr;
        });
        e.runFrame();
    }
    bool buttonsShown() const { return left.activeSelf() && jump.activeSelf(); }
    // Not the opposite of buttonsShown(): with just one of the two buttons active, both return
    // false.
    bool buttonsHidden() const { return !left.activeSelf() && !jump.activeSelf(); }

    // Must be declared before the other members, because they are initialised from it.
    SceneObject& root;
    SceneObject& left;
    SceneObject& jump;
    OnScreenControls& controls;
    std::function<void(Input&)> feed;
};

TEST(OnScreenControls, AKeyHidesTheButtonsAndTheFirstTouchBringsThemBack) {
    for (Key key : {Key::Left, Key::Right, Key::Up, Key::Space}) {
        Engine e;
        Controls c(e);
        EXPECT_TRUE(c.buttonsShown()) << "shown at the start";
        c.feed = [&](Input& in) { in.setKey(key, true); };
        e.runFrame();
        EXPECT_TRUE(c.buttonsHidden());
        e.runFrames(5);
        EXPECT_TRUE(c.buttonsHidden()) << "they stay hidden";
        c.feed = [](Input& in) { in.setTouch(1, {100, 100}, true); };
        e.runFrame();
        EXPECT_TRUE(c.buttonsShown()) << "back at the first touch";
        c.feed = [](Input& in) { in.setTouch(1, {100, 100}, false); };
        e.runFrames(3);
        EXPECT_TRUE(c.buttonsShown());
    }
}

TEST(OnScreenControls, AKeyWhileAFingerHoldsAButtonLeavesThemShown) {
    Engine e;
    Controls c(e);
    c.feed = [](Input& in) { in.setTouch(1, {100, 100}, true); };
    e.runFrame();
    // Touch and key arrive in the same frame, with the finger already down since the frame before.
    c.feed = [](Input& in) {
        in.setTouch(1, {100, 100}, true);
        in.setKey(Key::Up, true);
    };
    e.runFrame();
    EXPECT_TRUE(c.buttonsShown()) << "the held button must still get its release";
}

}  // namespace
}  // namespace wildhop
