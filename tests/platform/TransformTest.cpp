/*
 * Checks the engine's pose and math rules that game code relies on: turning, parenting, scale,
 * tolerant comparison, clamped interpolation and seeded random draws. The transform tests build
 * objects in their own engine and read poses back without running a frame, so a change has to show
 * at once. The math tests need no engine.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace wildhop {
namespace {

TEST(Transform, RepeatedHalfTurnsGiveTheExpectedQuaternionSequence) {
    Engine e;
    Transform& t = e.createObject("player").transform();
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i) {
        ys.push_back(t.rotation().y);
        t.turn();
    }
    // The y part runs 0, 1, about 0, −1 because two half turns flip the quaternion's sign instead
    // of restoring it, so the sequence repeats after four turns, not two.
    EXPECT_EQ(ys[0], 0.0f);
    EXPECT_NEAR(ys[1], 1.0f, 1e-6f);
    EXPECT_NEAR(ys[2], 0.0f, 1e-6f);
    EXPECT_NE(ys[2], 0.0f) << "float turns leave a tiny remainder, not an exact zero";
    EXPECT_NEAR(ys[3], -1.0f, 1e-6f);
}

TEST(Transform, LocalAxesParentsAndScale) {
    Engine e;
    SceneObject& parent = e.createObject("parent");
    SceneObject& child = e.createObject("child", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    child.transform().setLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 × 1 = 12 and 0 + 2 × 1 = 2.
    EXPECT_EQ(child.transform().position(), (Vec3{12, 2, 0}));
    parent.transform().turn();  // facing left mirrors the child to the other side
    EXPECT_EQ(child.transform().position(), (Vec3{8, 2, 0}));
    // A move along local left while turned goes right in the world; scale is not applied.
    child.transform().translateLocal(Vec3::left());
    EXPECT_EQ(child.transform().position(), (Vec3{9, 2, 0}));
    EXPECT_EQ(child.transform().lossyScale(), (Vec3{2, 2, 1}));
    // Re-parenting keeps the world pose.
    child.transform().setParent(nullptr);
    EXPECT_EQ(child.transform().position(), (Vec3{9, 2, 0}));
    EXPECT_EQ(child.transform().lossyScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

TEST(Transform, ParentingIntoOwnChildIsRefused) {
    Engine e;
    SceneObject& a = e.createObject("a");
    SceneObject& b = e.createObject("b", &a.transform());
    a.transform().setParent(&b.transform());
    // The refused call leaves both links as they were; accepting it would close a loop between a
    // and b.
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
    EXPECT_EQ(a.transform().find("b"), &b.transform());
}

TEST(Math, EqualityLerpAndRandomRanges) {
    EXPECT_TRUE((Vec3{1, 1, 0}) == (Vec3{1, 1 + 5e-6f, 0}));
    // The tolerance lies between the two differences tried here, 5e-6 and 2e-5.
    EXPECT_FALSE((Vec3{1, 1, 0}) == (Vec3{1, 1 + 2e-5f, 0}));
    // The factor is clamped to 0..1, so 2 gives the end value and −1 the start.
    EXPECT_EQ(math::lerp(0, 10, 2.0f), 10.0f);
    EXPECT_EQ(math::lerp(0, 10, -1.0f), 0.0f);
    EXPECT_EQ(Vec2::lerp({0, 0}, {4, 4}, 0.5f), (Vec2{2, 2}));

    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the upper end of an integer draw is excluded";
        sawLow |= v == 0;
        float f = r.range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower end.
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.next(), b.next()) << "same seed, same draws";
    }
}

TEST(Math, SmoothDampReachesTheTargetWithoutOvershoot) {
    float v = 0, x = 0;
    // 200 steps of 0.02 make 4 seconds, over 13 times the 0.3 smoothing time.
    for (int i = 0; i < 200; ++i) {
        x = math::smoothDamp(x, 5, v, 0.3f, 0.02f);
        ASSERT_LE(x, 5.0f);
    }
    EXPECT_NEAR(x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace wildhop
