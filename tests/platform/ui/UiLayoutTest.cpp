/*
 * Checks how anchored rectangles become pixel boxes on screens of different shapes. A rectangle's
 * size and offset are in reference units of a 1920 x 1080 frame; uiScale turns them into pixels,
 * and layoutRect places the result against a parent box. The last test compares two routes to the
 * same box: laying out the whole tree with collectUi and asking for one object with uiBoxOf.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTree.h"

namespace wildhop {
namespace {

// A rectangle pinned to one anchor point.
struct Pinned {
    Vec2 anchor, pivot, size, offset;
};

// Both anchors are the same point, so nothing stretches and the box is the size times the scale.
UiBox place(const Pinned& p, const Screen& screen) {
    UiRect r;
    r.anchorMin = r.anchorMax = p.anchor;
    r.pivot = p.pivot;
    r.size = p.size;
    r.offset = p.offset;
    return layoutRect(r, screenBox(screen), uiScale(screen));
}

// Screens of phones and desktops, from 4:3 to 20:9, landscape.
const Screen kScreens[] = {
    {1024, 768},  {2048, 1536}, {1280, 800},  {1920, 1080}, {1280, 720},
    {2340, 1080}, {2400, 1080}, {3200, 1440}, {800, 360},
};

// Controls as a level lays them out in the reference frame: each touches its corner or edge.
struct Control {
    const char* name;
    Pinned rect;
};
// Several entries fill the reference frame exactly, which makes them the tightest cases: on 1024 x
// 768 the scale is 1024 / 1920, so the 1920-wide title comes out as wide as the screen.
const Control kControls[] = {
    {"move left", Pinned{{0, 0}, {0, 0}, {260, 260}, {0, 0}}},
    {"move right", Pinned{{0, 0}, {0, 0}, {260, 260}, {300, 0}}},
    {"jump", Pinned{{1, 0}, {1, 0}, {300, 300}, {0, 0}}},
    {"fire", Pinned{{1, 0}, {1, 0}, {240, 240}, {-340, 0}}},
    {"pause", Pinned{{1, 1}, {1, 1}, {160, 160}, {-10, -10}}},
    {"coins", Pinned{{0, 1}, {0, 1}, {400, 120}, {20, -20}}},
    {"title", Pinned{{0.5f, 1}, {0.5f, 1}, {1920, 200}, {0, 0}}},
    {"dialog", Pinned{{0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 1000}, {0, 0}}},
    {"side", Pinned{{0, 0.5f}, {0, 0.5f}, {200, 1080}, {0, 0}}},
};

TEST(UiLayout, ControlsInsideTheReferenceFrameStayOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        for (const Control& c : kControls) {
            UiBox b = place(c.rect, screen);
            SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            // Absorbs float rounding where a box ends exactly on a screen edge.
            constexpr float kSlack = 1e-3f;
            EXPECT_GE(b.x, -kSlack);
            EXPECT_GE(b.y, -kSlack);
            EXPECT_LE(b.right(), screen.width + kSlack);
            EXPECT_LE(b.top(), screen.height + kSlack);
        }
    }
}

TEST(UiLayout, ScaleFollowsTheShorterFit) {
    struct Case {
        Screen screen;
        float scale;
    };
    // The scale is the smaller of width / 1920 and height / 1080. For 2400 x 1080 that is
    // min(1.25, 1) = 1, for 1440 x 1080 it is min(0.75, 1) = 0.75.
    const Case cases[] = {
        {{1920, 1080}, 1.0f},   // the reference itself
        {{2400, 1080}, 1.0f},   // wider: the height decides, spare width goes between groups
        {{1440, 1080}, 0.75f},  // 4:3: the width decides
        {{3840, 2160}, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(uiScale(c.screen), c.scale) << c.screen.width << "x" << c.screen.height;
    }
}

TEST(UiLayout, AnchoredCornersFollowTheScreenEdges) {
    Screen wide{2400, 1080};
    // Index 2 is the jump button, so the order of kControls matters here.
    UiBox jump = place(kControls[2].rect, wide);
    EXPECT_FLOAT_EQ(jump.right(), 2400);
    EXPECT_FLOAT_EQ(jump.y, 0);
    EXPECT_FLOAT_EQ(jump.w, 300);
}

TEST(UiLayout, StretchedRectFillsItsParentAndChildrenNestInside) {
    UiRect full;
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    // With anchors apart, size is added to the span between them; zero means exactly as large as
    // the parent.
    full.size = {0, 0};
    Screen screen{1280, 720};
    float scale = uiScale(screen);
    UiBox panel = layoutRect(full, screenBox(screen), scale);
    EXPECT_FLOAT_EQ(panel.x, 0);
    EXPECT_FLOAT_EQ(panel.y, 0);
    EXPECT_FLOAT_EQ(panel.w, 1280);
    EXPECT_FLOAT_EQ(panel.h, 720);

    // A 30-pixel inset inside a 600 x 300 box centred at (640, 360).
    UiRect inner;
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    // The span shrinks by 60 on each axis, to 600 - 60 = 540 and 300 - 60 = 240. The default pivot
    // splits the loss evenly, so the corner moves by 30 to (370, 240).
    inner.size = {-60, -60};
    UiBox parent{340, 210, 600, 300};
    UiBox b = layoutRect(inner, parent, 1);
    EXPECT_FLOAT_EQ(b.x, 370);
    EXPECT_FLOAT_EQ(b.y, 240);
    EXPECT_FLOAT_EQ(b.w, 540);
    EXPECT_FLOAT_EQ(b.h, 240);
}

TEST(UiLayout, OneObjectsBoxMatchesTheWholeTreesLayout) {
    // A panel pinned top right, a group without a rectangle inside it, and an icon in that.
    Engine e;
    auto rect = [](SceneObject& o, Vec2 anchor, Vec2 size, Vec2 offset) {
        auto& r = o.add<UiRect>();
        // Using the anchor as the pivot too puts the same corner or edge of both boxes together.
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.size = size;
        r.offset = offset;
    };
    SceneObject& panel = e.createObject("Panel");
    rect(panel, {1, 1}, {600, 300}, {-20, -20});
    // The group has no UiRect, so both routes must look past it and lay the icon out against the
    // panel.
    SceneObject& group = e.createObject("Group", &panel.transform());
    SceneObject& icon = e.createObject("Icon", &group.transform());
    rect(icon, {0, 0.5f}, {100, 100}, {30, 0});
    for (const Screen& screen : kScreens) {
        for (const UiNode& node : collectUi(e, screen)) {
            UiBox alone = uiBoxOf(*node.object, screen);
            EXPECT_FLOAT_EQ(alone.x, node.box.x) << node.object->name();
            EXPECT_FLOAT_EQ(alone.y, node.box.y) << node.object->name();
            EXPECT_FLOAT_EQ(alone.w, node.box.w) << node.object->name();
            EXPECT_FLOAT_EQ(alone.h, node.box.h) << node.object->name();
        }
    }
}

}  // namespace
}  // namespace wildhop
