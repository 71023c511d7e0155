#include <gtest/gtest.h>

#include "bosses/BossScene.h"
#include "control/CameraFollow.h"
#include "platform/render/Camera.h"

namespace wildhop {
namespace {

using namespace testing;

struct Boss2Arena {
    Engine e;
    Level level{e, {-12, 1.01f, 0}};
    Payout payout = addPayout(e);
    SceneObject& object = addBossObject(e, "Boss2", {9, 3, 0});
    Boss2& boss = object.add<Boss2>();
    SceneObject& hive1 = hidden(e, "BeeHome1");
    SceneObject& hive2 = hidden(e, "BeeHome2");
    SceneObject& camera = e.createObject("Main Camera");
    Boss2Control& control = e.createObject("Boss2Control").add<Boss2Control>();

    Boss2Arena() {
        camera.transform().setPosition({-12, 2, -10});
        camera.add<Camera>().orthographicSize = 5;
        camera.add<CameraFollow>();
        boss.coinBox = &payout.coinBox;
        boss.coinItem = &payout.coinItem;
        control.beeHome1 = &hive1;
        control.beeHome2 = &hive2;
        control.boss = &object;
        control.transform().setPosition({0, 0, 2});
    }
    bool attacking() const { return object.get<Animator>()->getBool("isAttack"); }
};

// Attacks 4 s after the start and every 10 s after: the attack pose for 1.2 s, the camera
// shakes, and both hives show at random places of the drop range at height 14.5.
TEST(Boss2Control, AttacksAtFourSecondsAndThenEveryTen) {
    Boss2Arena a;
    a.e.random().reseed(7);
    std::vector<float> starts, ends;
    bool was = false;
    float shake = 0;
    Vec3 cameraBefore;
    for (int i = 0; i < 60 * 25; ++i) {
        cameraBefore = a.camera.transform().position();
        a.e.runFrame();
        const bool now = a.attacking();
        if (now && !was) {
            starts.push_back(a.e.time().time());
            for (SceneObject* hive : {&a.hive1, &a.hive2}) {
                EXPECT_TRUE(hive->activeSelf());
                const Vec3 at = hive->transform().position();
                EXPECT_GE(at.x, -7);
                EXPECT_LE(at.x, 5.23f);
                EXPECT_EQ(at.y, 14.5f);
                EXPECT_EQ(at.z, 2) << "the hives take the rhythm object's depth";
                hive->setActive(false);  // as a landed hive does
            }
        }
        if (!now && was) {
            ends.push_back(a.e.time().time());
        }
        if (!starts.empty() && a.e.time().time() < starts[0] + 1) {
            shake += (a.camera.transform().position() - cameraBefore).magnitude();
        }
        was = now;
    }
    ASSERT_EQ(starts.size(), 3u);
    // Each count-down ends in the first frame at or past its end: a frame late at most.
    EXPECT_NEAR(starts[0], 4, 3 * kFrame);
    EXPECT_NEAR(starts[1] - starts[0], 10, 2 * kFrame);
    EXPECT_NEAR(starts[2] - starts[1], 10, 2 * kFrame);
    ASSERT_GE(ends.size(), 2u);
    EXPECT_NEAR(ends[0] - starts[0], 1.2f, 2 * kFrame);
    EXPECT_GT(shake, 0.1f) << "the camera shakes though the player stands still";
}

// Once the boss is down no attack comes, and a running attack pose ends at once.
TEST(Boss2Control, NoAttackAfterTheDefeat) {
    Boss2Arena a;
    runFor(a.e, 4.2f);
    ASSERT_TRUE(a.attacking());
    a.boss.Die();
    EXPECT_FALSE(a.attacking());
    a.hive1.setActive(false);
    a.hive2.setActive(false);
    runFor(a.e, 12);
    EXPECT_FALSE(a.attacking());
    EXPECT_FALSE(a.hive1.activeSelf() || a.hive2.activeSelf());
    EXPECT_LE(a.control.time, 0) << "the rhythm stays at its end";
}

// Both hives are drawn independently over the whole range, ends included.
TEST(Boss2Control, TheHivesFallAnywhereInTheDropRange) {
    Boss2Arena a;
    a.control.minX = -1;
    a.control.maxX = -1;  // a range of one point: both hives at the same place
    runFor(a.e, 4.1f);
    EXPECT_EQ(a.hive1.transform().position().x, -1);
    EXPECT_EQ(a.hive2.transform().position().x, -1);
}

}  // namespace
}  // namespace wildhop
