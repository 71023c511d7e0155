/*
 * Runs an engine frame on objects carrying an EditorGrid and checks where they end up, first from
 * set positions, then while something else keeps moving them.
 */
#include <gtest/gtest.h>

#include "mechanisms/EditorGrid.h"
#include "mechanisms/MechanismScene.h"

namespace wildhop {
namespace {

using namespace testing;

struct SnapCase {
    float cell;
    Vec3 from, to;
};

// To the nearest grid point, halves to the even neighbour, z kept.
TEST(GridSnap, SnapsToTheNearestPointHalvesToEven) {
    // With a cell of 2, x = 3 is 1.5 cells, a half that goes to the even 2 cells, so 4.
    const SnapCase cases[] = {{1, {2.5f, 3.5f, 7}, {2, 4, 7}},
                              {0.5f, {0.3f, 0.8f, 0}, {0.5f, 1, 0}},
                              {1, {-2.5f, -0.4f, 1}, {-2, 0, 1}},
                              {2, {3, 5.1f, 0}, {4, 6, 0}}};
    for (const SnapCase& c : cases) {
        Engine e;
        SceneObject& o = e.createObject("Snapped");
        o.transform().setPosition(c.from);
        o.add<EditorGrid>().cell_size = c.cell;
        e.runFrame();
        EXPECT_EQ(o.transform().position(), c.to) << c.from.x << ", " << c.from.y;
    }
}

TEST(GridSnap, PullsBackAnObjectMovedByAnythingElse) {
    Engine e;
    SceneObject& o = e.createObject("Snapped");
    o.add<EditorGrid>();
    for (int i = 0; i < 5; ++i) {
        // Without a snap in each frame the moves would add up: two make 0.6, nearer to 1 than to
        // 0.
        o.transform().translateWorld({0.3f, 0, 0});
        e.runFrame();
        EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
    }
}

}  // namespace
}  // namespace wildhop
