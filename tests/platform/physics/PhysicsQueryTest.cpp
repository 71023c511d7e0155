/*
 * Checks the spatial queries of the physics engine: rays against colliders, circle overlaps and
 * layer touching. Each test builds a small static scene through the Scene.h builders in an Engine
 * of its own, asks its question with a layer mask, and compares the collider, distance or count
 * with values worked out from the box edges. Some queries come straight after a move, a switch-off
 * or the creation of the scene with no frame between, so they must reflect the current state; the
 * tests of resting bodies need frames first, to let the ball settle.
 */
#include <gtest/gtest.h>

#include "Scene.h"

namespace wildhop {
namespace {

using testing::ball;
using testing::collider;
using testing::floorBox;
using testing::height;
using testing::staticBox;

constexpr int kGround = 8;
constexpr int kWall = 9;
constexpr int kBig = 10;

// Sets one bit per layer, so layers 8 and 9 give 0x300. Layers must lie in 0 to 31, since a wider
// shift is undefined; a repeated layer changes nothing.
LayerMask mask(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) {
        m.bits |= 1u << l;
    }
    return m;
}

// ---- probe ------------------------------------------------------------------------------

struct ProbeCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float length;
    LayerMask layers;
    const char* hit;  // object name, or null for a miss
    // Read only when a hit is expected; the miss rows put 0 here as a filler.
    float distance;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsProbe : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override {
        // Ground 20 wide, top at y = 0.5; a wall on another layer with its left face at x = 2.5;
        // a trigger on the ground layer with its left face at x = 5.5; a large block far right.
        floorBox(e, kGround);
        // The trigger flag comes before the layer in staticBox, so a layer passed one place early
        // would silently convert to true.
        staticBox(e, "wall", {3, 2}, {1, 4}, false, kWall);
        staticBox(e, "zone", {6, 2}, {1, 4}, true, kGround);
        staticBox(e, "block", {30, 0}, {10, 10}, false, kBig);
    }
    Engine e;
};

TEST_P(PhysicsProbe, FindsTheNearestColliderOnTheMask) {
    const ProbeCase& c = GetParam();
    ProbeHit hit = e.physics().probe(c.origin, c.direction, c.length, c.layers);
    // A miss has to return here, because the checks below read through hit.collider. The streamed
    // name is evaluated only when the expectation fails, which is when there is a collider to
    // name.
    if (!c.hit) {
        EXPECT_FALSE(hit) << "hit " << hit.collider->object().name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
}

// Distances run from the origin to the first face met. From x = 10 going left, the zone's right
// face at 6.5 gives 3.5 and beats the wall's at 3.5, which is 6.5 away. A direction of length 7
// still yields 2.5, so distance and reach are in world units. Starting inside a collider on the
// mask gives 0, while starting inside the off-mask floor lets the ray run on to the block's face
// at 25.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsProbe,
    ::testing::Values(
        ProbeCase{"GroundBelow", {0, 3}, {0, -1}, 5, mask({kGround}), "floor", 2.5f},
        ProbeCase{"GroundOutOfReach", {0, 3}, {0, -1}, 2, mask({kGround}), nullptr, 0},
        ProbeCase{"UnnormalisedDirection", {0, 3}, {0, -7}, 5, mask({kGround}), "floor", 2.5f},
        ProbeCase{"NearestOfTwo", {0, 1}, {1, 0}, 10, mask({kGround, kWall}), "wall", 2.5f},
        ProbeCase{
            "NearestFromTheOtherSide", {10, 1}, {-1, 0}, 10, mask({kGround, kWall}), "zone", 3.5f},
        ProbeCase{"OtherLayerIgnored", {0, 1}, {1, 0}, 10, mask({kGround}), "zone", 5.5f},
        ProbeCase{"TriggerCounts", {4, 1}, {1, 0}, 3, mask({kGround}), "zone", 1.5f},
        ProbeCase{"NothingOnMask", {0, 3}, {0, -1}, 5, mask({kBig}), nullptr, 0},
        ProbeCase{"InsideLargeCollider", {28, 1}, {1, 0}, 1, mask({kBig}), "block", 0},
        ProbeCase{"InsideButOffMask", {28, 1}, {1, 0}, 1, mask({kGround}), nullptr, 0},
        ProbeCase{"StartsInsideOffMaskHitsBeyond", {0, 0}, {1, 0}, 40, mask({kBig}), "block", 25}),
    testing::CaseName());

TEST(PhysicsProbeMoving, SeesAColliderMovedThisFrame) {
    Engine e;
    auto& wall = staticBox(e, "wall", {3, 0}, {1, 1});
    e.runFrames(2);
    // No frame runs after this move. A stale position would make the rightward probe hit at 2.5;
    // instead only the leftward one may hit, at the face now at x = -2.5.
    wall.transform().setPosition({-3, 0});
    EXPECT_FALSE(e.physics().probe({0, 0}, {1, 0}, 5, LayerMask::all()));
    ProbeHit hit = e.physics().probe({0, 0}, {-1, 0}, 5, LayerMask::all());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
}

// ---- ground test ----------------------------------------------------------------------------

struct GroundCase {
    const char* name;
    // With the floor's top at 0.5, a centre at 0.55 reaches down to 0.45 and overlaps, while 0.8
    // reaches only 0.7 and misses.
    float checkY;  // centre of the ground check circle, radius 0.1
    int floorLayer;
    bool floorActive;
    bool found;
};
void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsGroundCheck : public ::testing::TestWithParam<GroundCase> {};

TEST_P(PhysicsGroundCheck, CircleOverlapAgainstMask) {
    const GroundCase& c = GetParam();
    Engine e;
    auto& floor = floorBox(e, c.floorLayer);
    e.runFrames(2);
    // Switched after the frames and just before the queries, so an inactive floor must drop out
    // without another step.
    floor.setActive(c.floorActive);
    Collider* hit = e.physics().overlapCircle({1, c.checkY}, 0.1f, mask({kGround}));
    EXPECT_EQ(hit, c.found ? &collider(floor) : nullptr);
    auto all = e.physics().overlapCircleAll({1, c.checkY}, 0.1f, mask({kGround}));
    EXPECT_EQ(all.size(), c.found ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsGroundCheck,
                         ::testing::Values(GroundCase{"OnGround", 0.55f, kGround, true, true},
                                           GroundCase{"InsideGround", 0.0f, kGround, true, true},
                                           GroundCase{"OffGround", 0.8f, kGround, true, false},
                                           GroundCase{"OtherLayer", 0.55f, kWall, true, false},
                                           GroundCase{"GroundSwitchedOff", 0.55f, kGround, false,
                                                      false}),
                         testing::CaseName());

TEST(PhysicsGroundCheckAll, FindsEveryColliderOnTheMask) {
    Engine e;
    floorBox(e, kGround);
    staticBox(e, "step", {1, 1}, {1, 1}, false, kGround);
    staticBox(e, "ghost", {1, 1}, {1, 1}, false, kWall);
    // The circle spans y 0.3 to 0.7, crossing both the floor's top and the step's bottom at 0.5.
    // The ghost fills the same space as the step, so only its layer keeps the count at 2.
    auto all = e.physics().overlapCircleAll({1, 0.5f}, 0.2f, mask({kGround}));
    EXPECT_EQ(all.size(), 2u);
}

// ---- touching ---------------------------------------------------------------------------

TEST(PhysicsTouching, RestingBodyTouchesTheGroundLayerOnly) {
    Engine e;
    auto& floor = floorBox(e, kGround);
    auto& b = ball(e, "ball", {0, 2}, 1, false, kWall);
    e.runFrames(90);
    // Radius 0.5 on a top at 0.5 rests at 1.0. Asserted first, as the touch checks mean nothing if
    // the ball hasn't landed.
    ASSERT_NEAR(height(b), 1.0f, 0.01f);
    EXPECT_TRUE(collider(b).isTouchingLayers(mask({kGround})));
    EXPECT_FALSE(collider(b).isTouchingLayers(mask({kBig})));
    // Touching is asked from the other side too: the floor must see the ball's layer, which is
    // kWall.
    EXPECT_TRUE(collider(floor).isTouchingLayers(mask({kWall})));
    EXPECT_TRUE(e.physics().isTouchingLayers(collider(b), LayerMask::all()));

    b.transform().setPosition({0, 5});
    e.runFrames(2);
    EXPECT_FALSE(collider(b).isTouchingLayers(mask({kGround})));
}

TEST(PhysicsTouching, OnlyTheTouchingColliderCounts) {
    Engine e;
    floorBox(e, kGround);
    auto& b = ball(e, "ball", {0, 2});
    auto& hat = b.add<CircleCollider>();
    // Once the ball rests at 1.0, the hat's centre is at 3, well clear of the floor.
    hat.setOffset({0, 2});
    hat.setTrigger(true);
    e.runFrames(90);
    ASSERT_NEAR(height(b), 1.0f, 0.01f);
    // Index 0 is the circle that ball() added before the hat, so this relies on getAll keeping the
    // order of adding.
    EXPECT_TRUE(b.getAll<Collider>()[0]->isTouchingLayers(mask({kGround})));
    EXPECT_FALSE(hat.isTouchingLayers(mask({kGround})));
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

using namespace testing;

TEST(PhysicsTouching, AWalkerWithoutABodyTouchesTheStaticGroundItStandsOn) {
    struct Case {
        const char* name;
        float y;  // centre of a circle of radius 0.5 over a floor whose top is at 0.5
        bool touching;
    } cases[] = {
        {"sunk in a little", 0.98f, true}, {"just above", 1.05f, false}, {"in the air", 3, false}};
    for (const auto& c : cases) {
        // A fresh engine per row keeps the floor and walker of one case out of the next.
        Engine e;
        floorBox(e, 8);
        SceneObject& walker = e.createObject("walker");
        walker.transform().setPosition({0, c.y});
        // No PhysicsBody is added, so nothing makes the walker fall or settle: it stays at the
        // height given, and 0.98 leaves its lowest point at 0.48, just under the floor's top.
        auto& shape = walker.add<CircleCollider>();
        e.runFrames(3);
        EXPECT_EQ(shape.isTouchingLayers(LayerMask::of(8)), c.touching) << c.name;
        EXPECT_FALSE(shape.isTouchingLayers(LayerMask::of(9))) << c.name;
        // Moved by its transform, it still knows when it walks off the floor's end.
        walker.transform().setPosition({30, 0.98f});
        // Asked without running a frame. The height is the sunken 0.98, so only x can end the
        // touch: the floor stops at x = 10.
        EXPECT_FALSE(shape.isTouchingLayers(LayerMask::of(8))) << c.name;
    }
}

}  // namespace
}  // namespace wildhop
