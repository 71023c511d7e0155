#include <gtest/gtest.h>

#include "bosses/BossLevelManager.h"
#include "bosses/BossScene.h"

namespace wildhop {
namespace {

using namespace testing;

// The drops: the first about 5 s after the start, then every 5 s, one copy at a time at one
// of the drop points, each gone 4 s after it appeared.
TEST(BossLevelManager, DropsOneCopyEveryFiveSecondsForFourSeconds) {
    Engine e;
    e.random().reseed(3);
    SceneObject& drop = e.createTemplate("Drop");
    drop.add<SpriteRenderer>();
    auto& manager = e.createObject("BossLevelManager").add<BossLevelManager>();
    manager.bullet = &drop;
    const Vec3 points[] = {{-2, 1, 0}, {0, 1, 0}, {2, 1, 0}};
    for (Vec3 p : points) {
        SceneObject& point = e.createObject("DropPoint");
        point.transform().setPosition(p);
        manager.listPoint.emplace_back(&point.transform());
    }
    auto copies = [&] { return e.findAll<SpriteRenderer>(); };
    std::vector<float> appeared, gone;
    bool shown = false;
    bool pointsSeen[3] = {};
    for (int i = 0; i < 60 * 31; ++i) {
        e.runFrame();
        const auto now = copies();
        ASSERT_LE(now.size(), 1u) << "one copy at a time";
        if (!now.empty()) {
            const Vec3 at = now[0]->transform().position();
            bool onAPoint = false;
            for (int k = 0; k < 3; ++k) {
                if (at == points[k]) {
                    onAPoint = pointsSeen[k] = true;
                }
            }
            EXPECT_TRUE(onAPoint);
            EXPECT_EQ(now[0]->object().name(), "Drop(Clone)");
        }
        if (!now.empty() != shown) {
            (shown ? gone : appeared).push_back(e.time().time());
            shown = !now.empty();
        }
    }
    ASSERT_EQ(appeared.size(), 6u);
    EXPECT_NEAR(appeared[0], 5, 2 * kFrame);
    for (size_t i = 0; i < gone.size(); ++i) {
        EXPECT_NEAR(appeared[i + 1] - appeared[i], 5, 2 * kFrame);
        EXPECT_NEAR(gone[i] - appeared[i], 4, 2 * kFrame);
    }
    EXPECT_TRUE(pointsSeen[0] || pointsSeen[1] || pointsSeen[2]);
}

// A manager with nothing to drop or nowhere to drop it keeps counting and drops nothing.
TEST(BossLevelManager, NothingToDropOrNoPointsIsTolerated) {
    Engine e;
    auto& empty = e.createObject("Empty").add<BossLevelManager>();
    SceneObject& drop = e.createTemplate("Drop");
    drop.add<SpriteRenderer>();
    auto& pointless = e.createObject("Pointless").add<BossLevelManager>();
    pointless.bullet = &drop;
    e.runFrames(60 * 12);
    EXPECT_TRUE(e.findAll<SpriteRenderer>().empty());
    EXPECT_GT(empty.timeRespawn, 0);
    EXPECT_GT(pointless.timeRespawn, 0);
}

}  // namespace
}  // namespace wildhop
