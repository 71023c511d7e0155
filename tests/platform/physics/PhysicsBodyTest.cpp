/*
 * Checks how physics bodies move and how they stay in step with their scene objects: falling,
 * forces, sleep, kinematic switches, bodies added or removed while running, and transforms set by
 * game code. Each test builds a small scene with the helpers from Scene.h, runs frames or a set
 * number of steps, then compares the transform and the body with values worked out by hand. Frames
 * and physics steps are counted apart, so exact formulas use the steps the object heard. The
 * floor's top is at 0.5 and a ball's radius is 0.5, which is why a resting ball is expected at
 * height 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Scene.h"

namespace wildhop {
namespace {

using testing::ball;
using testing::body;
using testing::floorBox;
using testing::heard;
using testing::height;
using testing::runSteps;

// Seconds per physics step. The expected values below are computed from it, so it has to equal the
// step the engine uses.
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

// ---- falling and resting --------------------------------------------------------------

TEST(PhysicsFall, BallRestsOnStaticFloor) {
    Engine e;
    floorBox(e);
    auto& b = ball(e, "ball", {0, 5});
    e.runFrames(180);
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
    EXPECT_NEAR(b.transform().position().x, 0.0f, 0.001f);
    EXPECT_NEAR(body(b).velocity().y, 0.0f, 0.01f);
}

struct GravityCase {
    float scale;
};
// GoogleTest finds this by argument lookup and prints the text when a case fails.
void PrintTo(const GravityCase& c, std::ostream* os) {
    *os << "gravity scale " << c.scale;
}

class PhysicsGravityScale : public ::testing::TestWithParam<GravityCase> {};

// Box2D integrates v += g·s·h, then x += v·h: after n steps from rest the drop is
// g·s·h²·n(n+1)/2.
TEST_P(PhysicsGravityScale, DropFollowsScale) {
    Engine e;
    auto& b = ball(e, "ball", {0, 10}, GetParam().scale);
    e.runFrames(30);
    // Steps are counted, not derived from the 30 frames. With 25 steps at scale 1 the drop would
    // be 9.81 × 0.0004 × 25 × 26 ÷ 2, about 1.275.
    int n = heard(b).steps;
    ASSERT_GT(n, 0);
    float drop = kGravity * GetParam().scale * kStep * kStep * n * (n + 1) / 2;
    EXPECT_NEAR(10.0f - height(b), drop, 0.001f);
    EXPECT_NEAR(body(b).velocity().y, -kGravity * GetParam().scale * kStep * n, 0.001f);
}

// Scale 0 covers the body that must not fall at all, where both expected values are zero.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsGravityScale,
                         ::testing::Values(GravityCase{0}, GravityCase{1}, GravityCase{2}));

// ---- forces and velocity --------------------------------------------------------------

struct ForceCase {
    float mass;
    bool asleepFirst;  // the body has been still long enough to fall asleep
};
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << "mass " << c.mass << (c.asleepFirst ? ", asleep" : "");
}

class PhysicsForce : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PhysicsForce, ChangesVelocityOnceByForceTimesStepOverMass) {
    Engine e;
    // Gravity scale 0 leaves the force as the only thing that can change the velocity.
    auto& b = ball(e, "ball", {0, 0}, 0);
    body(b).setMass(GetParam().mass);
    // 120 still frames are enough to fall asleep, one is not; the assertion below makes sure the
    // case really starts in the state it names.
    e.runFrames(GetParam().asleepFirst ? 120 : 1);
    ASSERT_EQ(body(b).isAwake(), !GetParam().asleepFirst);
    body(b).addForce({0, 500});
    runSteps(e, b, 1);
    // With mass 2.5 this is 500 × 0.02 ÷ 2.5 = 4; with mass 10 it is 1. The sleeping case expects
    // the same, so the force has to wake the body.
    float expected = 500.0f * kStep / GetParam().mass;
    EXPECT_NEAR(body(b).velocity().y, expected, expected * 1e-5f);
    EXPECT_NEAR(body(b).velocity().x, 0.0f, 1e-6f);
    float after = body(b).velocity().y;
    runSteps(e, b, 10);
    EXPECT_EQ(body(b).velocity().y, after);  // not applied again
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsForce,
                         ::testing::Values(ForceCase{1, false}, ForceCase{2.5f, false},
                                           ForceCase{10, false}, ForceCase{2.5f, true}));

TEST(PhysicsForce, MassSurvivesFreezingRotationAtRunTime) {
    Engine e;
    auto& b = ball(e, "ball", {0, 0}, 0);
    body(b).setMass(2);
    e.runFrames(2);
    // Box2D recomputes a body's mass from its shapes when fixed rotation changes, so the mass set
    // by hand has to be put back. With mass 2 the push gives a speed of 5.
    body(b).setFreezeRotation(true);
    body(b).addForce({0, 500});
    runSteps(e, b, 1);
    EXPECT_NEAR(body(b).velocity().y, 500.0f * kStep / 2, 1e-4f);
}

TEST(PhysicsVelocity, SetVelocityIsKeptWithoutDamping) {
    Engine e;
    auto& b = ball(e, "ball", {0, 0}, 0);
    body(b).setVelocity({3, -1});
    e.runFrames(1);
    // The first frame may already have run steps, so distance is measured from here and only later
    // steps count.
    int first = heard(b).steps;
    Vec3 start = b.transform().position();
    e.runFrames(60);
    int n = heard(b).steps - first;
    EXPECT_EQ(body(b).velocity().x, 3.0f);
    EXPECT_EQ(body(b).velocity().y, -1.0f);
    EXPECT_NEAR(b.transform().position().x - start.x, 3.0f * kStep * n, 1e-4f);
    EXPECT_NEAR(b.transform().position().y - start.y, -1.0f * kStep * n, 1e-4f);
}

TEST(PhysicsVelocity, DampingSetAtRunTimeApplies) {
    Engine e;
    auto& b = ball(e, "ball", {0, 0}, 0);
    body(b).setVelocity({10, 0});
    body(b).setLinearDamping(1);
    // Ten steps at damping 1 leave 10 ÷ 1.02¹⁰, about 8.20.
    runSteps(e, b, 10);
    // Box2D damps by 1 ÷ (1 + h × damping) each step.
    EXPECT_NEAR(body(b).velocity().x, 10.0f / std::pow(1.0f + kStep, 10.0f), 1e-3f);
}

TEST(PhysicsVelocity, BodyThatMayNotSleepStaysAwake) {
    Engine e;
    auto& b = ball(e, "ball", {0, 0}, 0);
    body(b).setCanSleep(false);
    e.runFrames(120);
    EXPECT_TRUE(body(b).isAwake());
    // Allowing sleep again has to work on a body that is already in the world, not only at
    // creation.
    body(b).setCanSleep(true);
    e.runFrames(120);
    EXPECT_FALSE(body(b).isAwake());
}

TEST(PhysicsVelocity, ChangingMassKeepsTheCurrentVelocity) {
    Engine e;
    auto& b = ball(e, "ball", {0, 50});
    e.runFrames(30);
    Vec2 falling = body(b).velocity();
    ASSERT_LT(falling.y, -1.0f);
    // The mass changes in mid-fall, and the velocity is compared before another step can alter it.
    body(b).setMass(4);
    EXPECT_EQ(body(b).velocity().y, falling.y);
    EXPECT_EQ(body(b).mass(), 4.0f);
}

// ---- kinematic bodies -----------------------------------------------------------------

TEST(PhysicsKinematic, IgnoresGravityAndForces) {
    Engine e;
    auto& k = ball(e, "shot", {1, 4});
    body(k).setKinematic(true);
    e.runFrames(10);
    body(k).addForce({300, 300});
    e.runFrames(60);
    // Exact equality is intended: a kinematic body must not drift even by a rounding error.
    EXPECT_EQ(height(k), 4.0f);
    EXPECT_EQ(k.transform().position().x, 1.0f);
    EXPECT_EQ(body(k).velocity().x, 0.0f);
    EXPECT_EQ(body(k).velocity().y, 0.0f);
}

TEST(PhysicsKinematic, SwitchingAFallingBodyToKinematicHoldsIt) {
    Engine e;
    auto& b = ball(e, "ball", {0, 10});
    e.runFrames(30);
    body(b).setKinematic(true);
    // Read right after the switch, with no frame between, so any falling speed left over would
    // show as a difference after the next 60 frames.
    float held = height(b);
    e.runFrames(60);
    EXPECT_EQ(height(b), held);
    body(b).setKinematic(false);
    e.runFrames(30);
    // Made dynamic again, it has to pick up gravity and fall at least half a unit.
    EXPECT_LT(height(b), held - 0.5f);
}

// ---- bodies added and removed at run time ---------------------------------------------

TEST(PhysicsBodyLifetime, BodyAddedToStaticColliderMakesItFall) {
    Engine e;
    floorBox(e);
    auto& o = e.createObject("crate");
    o.transform().setPosition({0, 5});
    o.add<CircleCollider>();
    e.runFrames(30);
    EXPECT_EQ(height(o), 5.0f);  // static: stays

    // The collider already has a static body in the world, which has to become a dynamic one.
    o.add<PhysicsBody>();
    e.runFrames(180);
    EXPECT_NEAR(height(o), 1.0f, 0.01f);
}

TEST(PhysicsBodyLifetime, RemovedBodyLeavesItStaticAtTheEndOfTheFrame) {
    Engine e;
    auto& b = ball(e, "ball", {0, 10});
    e.runFrames(30);
    // Destruction is deferred to the end of the frame, so the body still takes part in the frame
    // run next.
    e.destroy(body(b));
    float before = height(b);
    e.runFrame();  // still falls during this frame; static from its end
    float atEnd = height(b);
    EXPECT_LE(atEnd, before);
    EXPECT_EQ(b.get<PhysicsBody>(), nullptr);
    e.runFrames(60);
    EXPECT_EQ(height(b), atEnd);
    // Still there as a static collider.
    EXPECT_EQ(e.physics().overlapPoint({0, atEnd}, LayerMask::all()), b.get<Collider>());
}

TEST(PhysicsBodyLifetime, BodyAddedWhileInactiveTakesEffectOnActivation) {
    Engine e;
    floorBox(e);
    auto& o = e.createObject("crate");
    o.transform().setPosition({0, 5});
    o.add<CircleCollider>();
    e.runFrames(2);  // it has a static body now
    o.setActive(false);
    // The object is out of the world at this point, so its body cannot change now; switching the
    // object on has to notice the new component.
    o.add<PhysicsBody>();
    e.runFrames(10);
    o.setActive(true);
    e.runFrames(180);
    EXPECT_NEAR(height(o), 1.0f, 0.01f);
}

TEST(PhysicsBodyLifetime, BodyRemovedWhileInactiveIsGoneOnActivation) {
    Engine e;
    auto& b = ball(e, "ball", {0, 10});
    e.runFrames(2);
    b.setActive(false);
    // The reverse case: the component goes while the object is off, and activation must not bring
    // back a falling body.
    e.destroy(body(b));
    e.runFrame();
    b.setActive(true);
    float held = height(b);
    e.runFrames(60);
    EXPECT_EQ(height(b), held);
}

TEST(PhysicsBodyLifetime, ColliderAddedWhileInactiveIsThereOnActivation) {
    Engine e;
    auto& o = e.createObject("post");
    o.transform().setPosition({3, 0});
    o.add<BoxCollider>();
    e.runFrames(2);
    o.setActive(false);
    auto& extra = o.add<CircleCollider>();
    extra.setOffset({0, 2});
    o.setActive(true);
    // No frame runs before the query. The box reaches only from −0.5 to 0.5 in height, so at (3,
    // 2) just the circle with its offset of 2 can answer.
    EXPECT_EQ(e.physics().overlapPoint({3, 2}, LayerMask::all()), &extra);
}

// ---- transforms moved by game code ----------------------------------------------------

TEST(PhysicsTeleport, MovedTransformTeleportsTheBody) {
    Engine e;
    floorBox(e);
    auto& b = ball(e, "ball", {0, 5});
    e.runFrames(120);
    ASSERT_NEAR(height(b), 1.0f, 0.01f);
    b.transform().setPosition({4, 3});
    // Queries see it at once; the next step starts from there.
    EXPECT_EQ(e.physics().overlapPoint({4, 3}, LayerMask::all()), b.get<Collider>());
    // The old place has to be empty at once too, or a query would find the ball in neither or both
    // places.
    EXPECT_EQ(e.physics().overlapPoint({0, 1}, LayerMask::all()), nullptr);
    runSteps(e, b, 1);
    EXPECT_NEAR(b.transform().position().x, 4.0f, 1e-4f);
    // One step from rest falls 9.81 × 0.02², about 0.004, which is within the tolerance.
    EXPECT_NEAR(height(b), 3.0f, 0.01f);
    e.runFrames(120);
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
}

/// Moves its object to a set place in its first physics step.
class JumpInStep final : public Behaviour {
    WILDHOP_COMPONENT(JumpInStep)

public:
    void onStep() override {
        // Without this guard each later step would put the object back at the same place.
        if (!done) {
            done = true;
            transform().setPosition({10, 0});
        }
    }
    bool done = false;
};

TEST(PhysicsTeleport, MoveInAStepIsPushedBeforeThatStep) {
    Engine e;
    auto& b = ball(e, "ball", {0, 0}, 0);
    body(b).setVelocity({1, 0});
    b.add<JumpInStep>();
    runSteps(e, b, 1);
    // The move made in the step callback reaches the body before that step is simulated, and the
    // velocity survives it: 10 + 1 × 0.02 = 10.02.
    EXPECT_NEAR(b.transform().position().x, 10.0f + 1.0f * kStep, 1e-5f);
}

TEST(PhysicsTeleport, MovedFloorWakesWhatRestsOnIt) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 2});
    e.runFrames(120);  // long enough to fall asleep
    ASSERT_FALSE(body(b).isAwake());
    // Box2D does not simulate a sleeping body, so moving the floor has to wake the ball. The
    // floor's top drops to −1.5, and the ball comes to rest at −1.
    floor.transform().setPosition({0, -2});
    e.runFrames(120);
    EXPECT_NEAR(height(b), -1.0f, 0.01f);
}

TEST(PhysicsTeleport, ShrunkFloorWakesWhatRestsOnIt) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {3, 2});
    e.runFrames(120);
    // The ball has to be asleep here, or its later fall would say nothing about waking.
    ASSERT_FALSE(body(b).isAwake());
    floor.transform().setLocalScale({0.1f, 1, 1});  // now 2 wide: the ball is off its edge
    e.runFrames(60);
    EXPECT_LT(height(b), -1.0f);
}

// ---- facing -----------------------------------------------------------------------------

TEST(PhysicsFacing, TurnedBodyKeepsItsExactRotation) {
    Engine e;
    floorBox(e);
    auto& b = ball(e, "walker", {0, 3});
    body(b).setFreezeRotation(true);
    b.transform().turn();
    Quat set = b.transform().rotation();
    body(b).setVelocity({-2, 0});
    for (int i = 0; i < 20; ++i) {
        e.runFrames(15);
        // The comparison is exact. A rotation rebuilt from Box2D's single angle would lose the
        // half turn or its tiny remainders.
        Quat now = b.transform().rotation();
        ASSERT_TRUE(now.same(set)) << "frame " << e.time().frameCount() << ": " << now.x << ", "
                                   << now.y << ", " << now.z << ", " << now.w;
        b.transform().turn();
        // Each turn gives a different quaternion, so the expected value is read again after every
        // one.
        set = b.transform().rotation();
        body(b).setVelocity({-body(b).velocity().x, body(b).velocity().y});
    }
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
}

TEST(PhysicsFacing, MirroredBodyThatSpinsStaysMirrored) {
    Engine e;
    auto& b = ball(e, "wheel", {0, 0}, 0);
    b.transform().turn();
    body(b).setAngularVelocity(90);
    e.runFrames(60);
    // Box2D reports the angle in radians, as the sine and cosine below need it.
    float angle = b.bodyLink().body->GetAngle();
    ASSERT_GT(angle, 1.0f);
    Vec3 up = b.transform().up();
    Vec3 right = b.transform().right();
    // A half turn about the up axis leaves up alone, so it still follows the plain rotation.
    EXPECT_NEAR(up.x, -std::sin(angle), 1e-3f);
    EXPECT_NEAR(up.y, std::cos(angle), 1e-3f);
    // Mirrored: its right points against the unmirrored right of that angle.
    EXPECT_NEAR(right.x, -std::cos(angle), 1e-3f);
    EXPECT_NEAR(right.y, -std::sin(angle), 1e-3f);
}

}  // namespace
}  // namespace wildhop
