/*
 * Checks that collider shapes follow their objects: scale, mirroring, rotation, parents, and a
 * plank's grip. A test sets up a pose, then asks the world which collider covers a point, or
 * counts the callbacks that the recorders heard. Queries made right after a pose change need no
 * frame in between. Where a shape changes during a touch, the counts must stay at one begin, so
 * rebuilding the shape must not be heard as an end and a new touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scene.h"

namespace wildhop {
namespace {

using testing::ball;
using testing::body;
using testing::collider;
using testing::floorBox;
using testing::Heard;
using testing::heard;
using testing::height;
using testing::staticBox;

// ---- scale and mirroring ----------------------------------------------------------------

struct MirrorCase {
    // Printed through PrintTo when a case fails.
    const char* name;
    Collider::Shape shape;
    Vec3 scale;
    bool turned;          // half turn about the up axis
    bool parentMirrored;  // the parent has x scale −1
    bool afterCreation;   // pose changed once the collider is in the world
    float zDegrees;       // turned in the plane first
    Vec2 inside;          // a point the shape covers
    Vec2 outside;         // a point it does not
};
void PrintTo(const MirrorCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsMirror : public ::testing::TestWithParam<MirrorCase> {};

// A unit shape offset by (1, 0) on an object at the origin.
TEST_P(PhysicsMirror, OffsetFollowsScaleAndFacing) {
    const MirrorCase& c = GetParam();
    Engine e;
    auto& parent = e.createObject("parent");
    auto& o = e.createObject("thing", &parent.transform());
    // The order matters: setting the rotation replaces what was there, so the half turn has to
    // come after it.
    auto pose = [&] {
        o.transform().setLocalScale(c.scale);
        o.transform().setLocalRotation(Quat::angleAxis(c.zDegrees, Vec3::forward()));
        if (c.turned) {
            o.transform().turn();
        }
        if (c.parentMirrored) {
            parent.transform().setLocalScale({-1, 1, 1});
        }
    };
    // The pose is set either before the collider exists or once it is in the world, since creating
    // a shape and updating one both have to handle mirroring.
    if (!c.afterCreation) {
        pose();
    }
    Collider* shape = nullptr;
    if (c.shape == Collider::Shape::Box) {
        shape = &o.add<BoxCollider>();
    } else {
        shape = &o.add<CircleCollider>();
    }
    // At scale 1 this makes the box cover x from 0.5 to 1.5, clear of the origin, so a lost or
    // doubled flip puts it on the wrong side.
    shape->setOffset({1, 0});
    e.runFrames(2);
    if (c.afterCreation) {
        pose();
    }
    EXPECT_EQ(e.physics().overlapPoint(c.inside, LayerMask::all()), shape);
    EXPECT_EQ(e.physics().overlapPoint(c.outside, LayerMask::all()), nullptr);
    e.runFrames(2);  // and it stays so through steps
    EXPECT_EQ(e.physics().overlapPoint(c.inside, LayerMask::all()), shape);
    EXPECT_EQ(e.physics().overlapPoint(c.outside, LayerMask::all()), nullptr);
}

constexpr auto kBox = Collider::Shape::Box;
constexpr auto kCircle = Collider::Shape::Circle;

// Two flips cancel, so TurnedAndNegative is back at (1, 0). In RotatedThenTurned the turn is about
// the object's own up axis: (1, 0) first becomes (−1, 0), and the 90 degrees then carry it to (0,
// −1). The doubled box covers x from 1 to 3 and y from −1 to 1, so (2.9, 0.9) lies just inside a
// corner and (0.9, 0) just outside.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsMirror,
    ::testing::Values(
        MirrorCase{"Plain", kBox, {1, 1, 1}, false, false, true, 0, {1, 0}, {-1, 0}},
        MirrorCase{"NegativeScale", kBox, {-1, 1, 1}, false, false, true, 0, {-1, 0}, {1, 0}},
        MirrorCase{
            "NegativeScaleAtStart", kBox, {-1, 1, 1}, false, false, false, 0, {-1, 0}, {1, 0}},
        MirrorCase{"Turned", kBox, {1, 1, 1}, true, false, true, 0, {-1, 0}, {1, 0}},
        MirrorCase{"TurnedAtStart", kBox, {1, 1, 1}, true, false, false, 0, {-1, 0}, {1, 0}},
        MirrorCase{"TurnedAndNegative", kBox, {-1, 1, 1}, true, false, true, 0, {1, 0}, {-1, 0}},
        MirrorCase{"ParentMirrored", kBox, {1, 1, 1}, false, true, true, 0, {-1, 0}, {1, 0}},
        MirrorCase{"CircleTurned", kCircle, {1, 1, 1}, true, false, true, 0, {-1, 0}, {1, 0}},
        MirrorCase{"CircleNegative", kCircle, {-1, 1, 1}, false, false, true, 0, {-1, 0}, {1, 0}},
        // Scale 2: centre at (2, 0), half size 1.
        MirrorCase{"Doubled", kBox, {2, 2, 1}, false, false, true, 0, {2.9f, 0.9f}, {0.9f, 0}},
        MirrorCase{
            "DoubledCircle", kCircle, {2, 2, 1}, false, false, true, 0, {2.9f, 0}, {0.9f, 0}},
        MirrorCase{"Rotated", kBox, {1, 1, 1}, false, false, true, 90, {0, 1}, {1, 0}},
        MirrorCase{"RotatedThenTurned", kBox, {1, 1, 1}, true, false, true, 90, {0, -1}, {0, 1}},
        MirrorCase{
            "DoubledAndTurned", kBox, {2, 2, 1}, true, false, true, 0, {-2.9f, 0.9f}, {2, 0}}),
    testing::CaseName());

TEST(PhysicsScale, ScalingTheFloorKeepsTheTouch) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {3, 2});
    e.runFrames(90);
    ASSERT_EQ(heard(b).count(Heard::ContactBegin), 1);
    // The floor is 20 wide and ends at x = 10; doubled below, it ends at 20 and covers this point.
    EXPECT_EQ(e.physics().overlapPoint({15, 0}, LayerMask::all()), nullptr);

    floor.transform().setLocalScale({2, 1, 1});
    e.runFrames(30);
    EXPECT_EQ(e.physics().overlapPoint({15, 0}, LayerMask::all()), &collider(floor));
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
    // The single event is the first begin. An end or a second begin here would mean the scaling
    // broke the touch.
    EXPECT_EQ(heard(b).total(), 1);
    EXPECT_EQ(heard(floor).total(), 1);
}

TEST(PhysicsScale, PulsingBallKeepsItsTouchAndRestsHigher) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 2});
    e.runFrames(90);
    // The ball grows in small steps while it rests, so its shape changes several times during one
    // touch.
    for (float s : {1.05f, 1.1f, 1.15f, 1.2f}) {
        b.transform().setLocalScale({s, s, 1});
        e.runFrames(15);
    }
    e.runFrames(60);
    // Floor top at 0.5 plus the radius 0.5 × 1.2 = 0.6.
    EXPECT_NEAR(height(b), 0.5f + 0.6f, 0.01f);
    EXPECT_EQ(heard(b).total(), 1);
    EXPECT_EQ(heard(floor).total(), 1);
    EXPECT_EQ(heard(b).count(Heard::ContactBegin, "floor"), 1);
}

TEST(PhysicsScale, GrowingTriggerKeepsTheOverlap) {
    Engine e;
    auto& zone = staticBox(e, "zone", {0, 0}, {1, 1}, true);
    auto& b = ball(e, "ball", {0.8f, 0}, 0);
    e.runFrames(5);
    ASSERT_EQ(heard(b).count(Heard::OverlapBegin, "zone"), 1);
    // The zone reached to x = 0.5 and the ball's left edge is at 0.3, so they already overlapped.
    // The zone now reaches to 1.5 and encloses the ball, which is still the same overlap.
    zone.transform().setLocalScale({3, 3, 1});
    e.runFrames(5);
    EXPECT_EQ(heard(b).total(), 1);
    EXPECT_EQ(heard(zone).total(), 1);
}

// ---- grip ------------------------------------------------------------------------------

// A frictionless body with frozen rotation (as the player is) dropped onto a plank tilted
// 9 degrees: a plain contact mixes both frictions, so it slides off whatever the plank's;
// a gripping plank's own friction holds it. The plank turns after it is in the world, as a
// rocking plank does, so the tilt is the collider following its object.
struct GripCase {
    const char* name;
    float plankFriction;
    bool grip;
    // The expected outcome: whether the ball stays where it landed.
    bool holds;
};
void PrintTo(const GripCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsGrip : public ::testing::TestWithParam<GripCase> {};

TEST_P(PhysicsGrip, GrippingPlankHoldsAFrictionlessBody) {
    const GripCase& c = GetParam();
    Engine e;
    auto& plank = staticBox(e, "plank", {0, 0}, {6, 0.4f});
    collider(plank).setFriction(c.plankFriction);
    collider(plank).setGrip(c.grip);
    // This frame puts the plank in the world while it is level, so the tilt below has to reach an
    // existing collider.
    e.runFrames(1);
    plank.transform().setRotation(Quat::angleAxis(9, Vec3::forward()));
    auto& b = ball(e, "ball", {0, 1.2f}, 3);
    body(b).setFreezeRotation(true);
    // Box2D mixes two frictions as the square root of their product, so a zero on either side
    // makes the contact frictionless unless the plank grips.
    collider(b).setFriction(0);
    e.runFrames(60);  // landed and resting
    ASSERT_EQ(heard(b).count(Heard::ContactBegin, "plank"), 1);
    // Measured after landing, so movement during the drop does not count as sliding.
    const float landedX = b.transform().position().x;
    e.runFrames(120);
    const float slid = landedX - b.transform().position().x;  // downhill is to the left
    if (c.holds) {
        EXPECT_LT(std::fabs(slid), 0.02f);
        EXPECT_EQ(heard(b).count(Heard::ContactEnd, "plank"), 0);
    } else {
        // The contact is not checked here, as a sliding ball may have left the plank by now.
        EXPECT_GT(slid, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsGrip,
                         ::testing::Values(GripCase{"Frictionless", 0, false, false},
                                           GripCase{"FrictionMixedAway", 0.6f, false, false},
                                           GripCase{"Gripping", 0.6f, true, true},
                                           GripCase{"GrippingWithoutFriction", 0, true, false}),
                         testing::CaseName());

// ---- child colliders --------------------------------------------------------------------

TEST(PhysicsChild, ChildColliderMovesWithItsParent) {
    Engine e;
    auto& platform = e.createObject("platform");
    auto& top = e.createObject("top", &platform.transform());
    top.transform().setLocalPosition({0, 1});
    top.add<BoxCollider>().setSize({2, 0.5f});
    e.runFrames(2);
    EXPECT_EQ(e.physics().overlapPoint({0, 1}, LayerMask::all()), &collider(top));

    platform.transform().setPosition({5, 0});
    EXPECT_EQ(e.physics().overlapPoint({5, 1}, LayerMask::all()), &collider(top));
    EXPECT_EQ(e.physics().overlapPoint({0, 1}, LayerMask::all()), nullptr);
    // The parent's scale stretches both the offset and the size: the top moves from height 1 to 2
    // and covers 1.5 to 2.5, so the old point is free.
    platform.transform().setLocalScale({1, 2, 1});
    EXPECT_EQ(e.physics().overlapPoint({5, 2}, LayerMask::all()), &collider(top));
    EXPECT_EQ(e.physics().overlapPoint({5, 1}, LayerMask::all()), nullptr);
}

TEST(PhysicsChild, ChildColliderOfAFallingBodyFollowsIt) {
    Engine e;
    floorBox(e);
    auto& b = ball(e, "hero", {0, 4});
    auto& feet = e.createObject("feet", &b.transform());
    // With the ball resting at height 1, this puts the feet at 0.5.
    feet.transform().setLocalPosition({0, -0.5f});
    feet.add<CircleCollider>().setRadius(0.1f);
    collider(feet).setTrigger(true);
    e.runFrames(120);
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
    EXPECT_EQ(e.physics().overlapPoint({0, 0.5f}, LayerMask::all()), &collider(feet));
    EXPECT_EQ(heard(b).count(Heard::OverlapBegin, "feet"), 0);  // its own part
}

TEST(PhysicsChild, SolidChildDoesNotPushItsOwnBody) {
    Engine e;
    floorBox(e);
    auto& b = ball(e, "hero", {0, 4});
    auto& shield = e.createObject("shield", &b.transform());
    // The shield covers x from 0.05 to 0.55, well inside the ball. Treated as a separate solid, it
    // would push the ball sideways.
    shield.transform().setLocalPosition({0.3f, 0});
    shield.add<BoxCollider>().setSize({0.5f, 0.5f});
    shield.add<testing::Recorder>();
    e.runFrames(120);
    EXPECT_NEAR(b.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
    EXPECT_EQ(heard(b).count(Heard::ContactBegin, "shield"), 0);
    EXPECT_EQ(heard(shield).count(Heard::ContactBegin, "hero"), 0);
}

TEST(PhysicsChild, ChildWithItsOwnBodyLandsOnItsParent) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 3});
    // Being a child in the scene does not make the ball a part of the floor: it has its own body,
    // so the two still collide.
    b.transform().setParent(&floor.transform());
    e.runFrames(120);
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
    EXPECT_EQ(heard(b).count(Heard::ContactBegin, "floor"), 1);
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

using namespace testing;

TEST(PhysicsChild, TakenUnderTheBodyItTouchesTheOverlapEnds) {
    Engine e;
    auto& zone = staticBox(e, "zone", {0, 0}, {4, 4}, true);
    auto& b = ball(e, "hero", {0, 0}, 0);
    e.runFrames(10);
    ASSERT_EQ(heard(b).count(Heard::OverlapBegin, "zone"), 1);
    // The zone has no body of its own, so under the hero its collider joins the hero's body. Parts
    // of one body do not touch each other, and the overlap that had begun has to be closed.
    zone.transform().setParent(&b.transform());
    e.runFrames(10);
    EXPECT_EQ(heard(b).count(Heard::OverlapEnd, "zone"), 1) << "now a part of the hero itself";
}

}  // namespace
}  // namespace wildhop
