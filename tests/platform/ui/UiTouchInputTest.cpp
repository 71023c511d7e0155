/*
 * Runs the path from raw finger state to button callbacks inside a real engine. The input feed
 * sets touches and then calls UiTouchInput::update; the callbacks write to a shared trace, where a
 * marker component shows that they come after the frame's updates. The last test skips the feed
 * and asks hitButton directly which button lies under a point, given the nodes from collectUi.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTouchInput.h"
#include "platform/ui/UiTree.h"

namespace wildhop {
namespace {

// Marks each per-frame update in the trace, to show where the button calls fall.
class FrameMark final : public Behaviour {
    WILDHOP_COMPONENT(FrameMark)

public:
    FrameMark() = default;
    explicit FrameMark(std::shared_ptr<std::vector<std::string>> trace)
        : trace_(std::move(trace)) {}
    // Needs the trace given to the constructor; a default-built mark holds a null pointer.
    void onFrame() override { trace_->push_back("update"); }

private:
    std::shared_ptr<std::vector<std::string>> trace_;
};

// On a 1920 x 1080 screen (scale 1): a box of `size` with its bottom left at `at`.
SceneObject& uiObject(Engine& e, const std::string& name, Vec2 at, Vec2 size,
                      Transform* parent = nullptr) {
    SceneObject& o = e.createObject(name, parent);
    auto& r = o.add<UiRect>();
    // With anchors and pivot all at the bottom left, the offset is the box's corner relative to
    // its parent.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.offset = at;
    r.size = size;
    return o;
}

Button& button(Engine& e, const std::string& name, Vec2 at, Vec2 size,
               std::shared_ptr<std::vector<std::string>> trace) {
    SceneObject& o = uiObject(e, name, at, size);
    // Hits are decided by pictures, so the button needs an Image to catch touches.
    o.add<Image>();
    auto& b = o.add<Button>();
    // The callbacks capture the trace pointer and the name by value, because they run long after
    // this function has returned.
    b.onPress.push_back([trace, name] { trace->push_back(name + ":press"); });
    b.onRelease.push_back([trace, name] { trace->push_back(name + ":release"); });
    b.onTap.push_back([trace, name] { trace->push_back(name + ":tap"); });
    return b;
}

TEST(UiTouchInput, TwoFingersDriveTwoButtonsAfterTheFrameUpdates) {
    Engine engine;
    // The screen is set before any frame runs, so the positions in the script are pixels at scale
    // 1.
    engine.screen() = {1920, 1080};
    auto trace = std::make_shared<std::vector<std::string>>();
    button(engine, "Right", {100, 100}, {200, 200}, trace);
    button(engine, "Jump", {1600, 100}, {200, 200}, trace);
    engine.createObject("Player").add<FrameMark>(trace);

    // Frame by frame: which fingers are down (id, position); the rest lift.
    struct Finger {
        int id;
        Vec2 at;
        bool down;
    };
    // A row holds only the fingers that change. Finger 0 is missing from the second and third rows
    // yet stays down, because setTouch is not called for it again until it lifts in the last row.
    const std::vector<std::vector<Finger>> frames = {
        {{0, {200, 200}, true}},
        {{1, {1700, 200}, true}},
        {{1, {1700, 200}, false}},
        {{0, {200, 200}, false}},
    };
    UiTouchInput touches;
    // Declared outside the loop because the feed captures it by reference to pick the row for the
    // frame being run.
    size_t frame = 0;
    engine.setInputFeed([&](Engine& e) {
        for (const Finger& f : frames[frame]) {
            e.input().setTouch(f.id, f.at, f.down);
        }
        // Comes after the setTouch calls, so the buttons react to this frame's touches.
        touches.update(e);
    });
    std::vector<std::vector<std::string>> perFrame;
    for (frame = 0; frame < frames.size(); ++frame) {
        // Emptied before each frame, so every entry copied below belongs to that frame alone.
        trace->clear();
        engine.runFrame();
        perFrame.push_back(*trace);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(perFrame[0], (V{"update", "Right:press"}));
    EXPECT_EQ(perFrame[1], (V{"update", "Jump:press"}));
    EXPECT_EQ(perFrame[2], (V{"update", "Jump:release", "Jump:tap"}));
    EXPECT_EQ(perFrame[3], (V{"update", "Right:release", "Right:tap"}));
}

TEST(UiTouchInput, NotInteractableButtonsIgnoreTouches) {
    Engine engine;
    engine.screen() = {1920, 1080};
    auto trace = std::make_shared<std::vector<std::string>>();
    Button& b = button(engine, "Fire", {100, 100}, {200, 200}, trace);
    // Set before the first frame, so both the touch and the lift must pass without a callback.
    b.interactable = false;
    UiTouchInput touches;
    bool down = true;
    engine.setInputFeed([&](Engine& e) {
        e.input().setTouch(0, {150, 150}, down);
        touches.update(e);
    });
    engine.runFrame();
    down = false;
    engine.runFrame();
    EXPECT_TRUE(trace->empty());
}

TEST(UiTree, TheTopmostPictureDecidesWhichButtonIsHit) {
    Engine engine;
    engine.screen() = {1920, 1080};
    auto trace = std::make_shared<std::vector<std::string>>();
    Button& play = button(engine, "Play", {100, 100}, {400, 200}, trace);
    // An icon picture on the button passes the touch to it; a label does not catch it.
    uiObject(engine, "Icon", {20, 20}, {100, 100}, &play.transform()).add<Image>();
    uiObject(engine, "Caption", {0, 0}, {400, 200}, &play.transform()).add<Text>();
    // A picture over part of the button (a dialog) blocks it there.
    uiObject(engine, "Dialog", {300, 0}, {800, 800}).add<Image>();

    std::vector<UiNode> nodes = collectUi(engine, engine.screen());
    ASSERT_EQ(nodes.size(), 4u);
    struct Case {
        const char* what;
        Vec2 at;
        bool hitsPlay;
    };
    // Play covers x 100 to 500 and y 100 to 300. The icon is placed relative to it and starts at
    // (120, 120), so (150, 150) is on both. The dialog starts at x = 300 and covers Play at (400,
    // 150).
    const Case cases[] = {
        {"bare button", {250, 250}, true},
        {"icon on the button", {150, 150}, true},
        {"dialog over the button", {400, 150}, false},
        {"outside everything", {1500, 900}, false},
    };
    for (const Case& c : cases) {
        // A false case only requires that the result is not Play.
        EXPECT_EQ(hitButton(nodes, c.at) == play.handle(), c.hitsPlay) << c.what;
    }
}

}  // namespace
}  // namespace wildhop
