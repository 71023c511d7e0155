#include <gtest/gtest.h>

#include "bosses/BossScene.h"

namespace wildhop {
namespace {

using namespace testing;

struct Boss1Arena {
    Engine e;
    Level level{e, {-12, 1.01f, 0}};
    Payout payout = addPayout(e);
    SceneObject& object;
    Boss1& boss;
    SceneObject& kind1 = e.createTemplate("Kind1");
    SceneObject& kind2 = e.createTemplate("Kind2");
    SceneObject* carried[2] = {};

    Boss1Arena(std::vector<Vec3> path, Vec3 end1, Vec3 end2, Vec3 start = {8, 8, 0})
        : object(addBossObject(e, "Boss1", start)), boss(object.add<Boss1>()) {
        for (Vec3 p : path) {
            SceneObject& w = e.createObject("Waypoint");
            w.transform().setPosition(p);
            boss.listPoint.emplace_back(&w.transform());
        }
        for (Vec3 p : {end1, end2}) {
            SceneObject& w = e.createObject("ShuttleEnd");
            w.transform().setPosition(p);
            boss.listPoint2.emplace_back(&w.transform());
        }
        kind1.setTag("Released");
        kind2.setTag("Released");
        kind1.add<CircleCollider>().setTrigger(true);
        kind2.add<PhysicsBody>();
        boss.enemy1 = &kind1;
        boss.enemy2 = &kind2;
        for (int i = 0; i < 2; ++i) {
            carried[i] = &hidden(e, "Carried", &object);
            carried[i]->transform().setLocalPosition({i == 0 ? -0.5f : 0.5f, -1.5f, 0});
            boss.listEnemys.emplace_back(carried[i]);
        }
        boss.coinBox = &payout.coinBox;
        boss.coinItem = &payout.coinItem;
    }
    float facing() const { return object.transform().localScale().x; }
    SceneObject* releasedMonster() const {
        SceneObject* o = e.findByName("Kind1(Clone)");
        return o ? o : e.findByName("Kind2(Clone)");
    }
    int released() const { return static_cast<int>(e.findAllWithTag("Released").size()); }
};

// The entry path: each leg takes `duration`; the boss is mirrored at the first, the third
// and the last waypoint, then shuttles from the first end to the second in 5 s.
TEST(Boss1, FliesItsEntryPathMirroredAtTheFirstThirdAndLastWaypoint) {
    Boss1Arena a({{4, 8, 0}, {0, 7, 0}, {-4, 6, 0}, {-6, 5, 0}}, {-6, 5, 0}, {6, 5, 0});
    a.boss.duration = 1;
    std::vector<float> facings;
    float last = a.facing();
    for (int i = 0; i < 60 * 4 + 30 && a.boss.IsIntro(); ++i) {
        a.e.runFrame();
        if (a.facing() != last) {
            facings.push_back(a.e.time().time());
            last = a.facing();
        }
    }
    EXPECT_FALSE(a.boss.IsIntro());
    EXPECT_TRUE(a.boss.IsNormal());
    ASSERT_EQ(facings.size(), 3u) << "mirrored at waypoints 1, 3 and 4";
    EXPECT_NEAR(facings[0], 1, 0.05f);
    EXPECT_NEAR(facings[1], 3, 0.05f);
    EXPECT_NEAR(facings[2], 4, 0.05f);
    EXPECT_LT(a.facing(), 0);
    // Halfway along the shuttle after 2.5 s.
    runFor(a.e, 2.5f);
    EXPECT_NEAR(a.object.transform().position().x, 0, 0.3f);
}

// With three waypoints the last is also the third: mirrored twice there, it keeps the
// facing it had.
TEST(Boss1, ThreeWaypointsLeaveItFacingAsAfterTheFirst) {
    Boss1Arena a({{4, 8, 0}, {0, 7, 0}, {-4, 6, 0}}, {-4, 6, 0}, {6, 6, 0});
    a.boss.duration = 1;
    ASSERT_TRUE(runUntil(
        a.e, [&] { return !a.boss.IsIntro(); }, 60 * 5));
    EXPECT_LT(a.facing(), 0) << "mirrored once at the first, twice at the last";
}

// At each end of the shuttle it turns and shows one of its monsters, and releases it at
// that monster's place: a copy of the first kind for entry 1 (falling on a solid circle),
// of the second for entry 0; no watching for an end for 3 s after.
TEST(Boss1, ReleasesACarriedMonsterAtEachEndOfTheShuttle) {
    Boss1Arena a({{1, 6, 0}}, {1, 6, 0}, {7, 6, 0}, {1, 6, 0});
    a.e.random().reseed(5);
    ASSERT_TRUE(runUntil(
        a.e, [&] { return a.boss.IsNormal(); }, 10));
    const float turnedAt = a.facing();
    ASSERT_TRUE(runUntil(
        a.e, [&] { return !a.boss.IsNormal(); }, 60 * 6));
    EXPECT_NE(a.facing(), turnedAt) << "it turns at the end";
    const bool shown0 = a.carried[0]->activeSelf(), shown1 = a.carried[1]->activeSelf();
    EXPECT_NE(shown0, shown1) << "exactly one carried monster shows";
    const Vec3 place = (shown0 ? a.carried[0] : a.carried[1])->transform().position();
    a.e.runFrames(3);
    EXPECT_FALSE(a.carried[0]->activeSelf() || a.carried[1]->activeSelf()) << "released";
    ASSERT_EQ(a.released(), 1);
    SceneObject* monster = a.releasedMonster();
    ASSERT_NE(monster, nullptr);
    EXPECT_NEAR(monster->transform().position().x, place.x, 0.2f);
    const PhysicsBody* body = monster->get<PhysicsBody>();
    ASSERT_NE(body, nullptr) << "a body is added where there was none";
    if (shown1) {
        EXPECT_EQ(body->gravityScale(), 2);
        EXPECT_FALSE(monster->get<CircleCollider>()->isTrigger());
    } else {
        EXPECT_EQ(body->gravityScale(), 3);
    }
    runFor(a.e, 2.9f);
    EXPECT_FALSE(a.boss.IsNormal());
    runFor(a.e, 0.2f);
    EXPECT_TRUE(a.boss.IsNormal()) << "watching again 3 s after the release";
}

// A monster drawn while the boss is left of x = 0 is released only once it crosses; one
// drawn on a shuttle that never gets there stays shown when the 1000 watches are over.
TEST(Boss1, ReleasesOnlyAtWorldXZeroOrBeyond) {
    {
        Boss1Arena a({{-5, 6, 0}}, {-5, 6, 0}, {3, 6, 0}, {-5, 6, 0});
        ASSERT_TRUE(runUntil(
            a.e, [&] { return a.boss.IsNormal(); }, 10));
        runFor(a.e, 10.2f);  // past the end at x 3 (released there) to the end at x −5
        ASSERT_LT(a.object.transform().position().x, -3);
        ASSERT_TRUE(a.carried[0]->activeSelf() || a.carried[1]->activeSelf());
        const int before = a.released();
        ASSERT_TRUE(runUntil(
            a.e, [&] { return a.released() > before; }, 60 * 6));
        EXPECT_GE(a.object.transform().position().x, 0) << "released on crossing x 0";
        EXPECT_LT(a.object.transform().position().x, 0.3f);
    }
    {
        Boss1Arena a({{-5, 6, 0}}, {-5, 6, 0}, {-1, 6, 0}, {-5, 6, 0});
        ASSERT_TRUE(runUntil(
            a.e, [&] { return a.boss.IsNormal(); }, 10));
        ASSERT_TRUE(runUntil(
            a.e, [&] { return !a.boss.IsNormal(); }, 60 * 6));
        runFor(a.e, 40);
        EXPECT_EQ(a.released(), 0) << "the shuttle never reaches x 0";
        EXPECT_TRUE(a.carried[0]->activeSelf() || a.carried[1]->activeSelf());
    }
}

}  // namespace
}  // namespace wildhop
