/*
 * Checks which touch callbacks each object hears, how often and in what state of the world. A
 * recorder on each object notes its events, and the tests count them by kind and by the other
 * object's name. The rule behind most counts is that a touch gives one begin and one end to both
 * sides, and that it ends as the kind it began as, contact or overlap, even if a collider changes
 * between solid and trigger meanwhile. An object that is switched off hears nothing, while its
 * partner still hears the end. The cases cover solid contacts, triggers, kinematic shots, layers,
 * activation and destruction.
 */
#include <gtest/gtest.h>

#include "Scene.h"

namespace wildhop {
namespace {

using testing::ball;
using testing::body;
using testing::collider;
using testing::floorBox;
using testing::Heard;
using testing::heard;
using testing::HeardEvent;
using testing::height;
using testing::Recorder;
using testing::staticBox;

/// Every callback came after the step, on the object's own side, with its pose written back.
void expectDeliveredAfterTheStep(const Recorder& r) {
    for (const HeardEvent& ev : r.events) {
        // Box2D does not let bodies or shapes be created or destroyed while its world is locked,
        // so game code could not switch objects off in a callback made from there.
        EXPECT_FALSE(ev.worldLocked) << "called from inside the Box2D step";
        EXPECT_TRUE(ev.fromOwnSide) << "called with its own collider as the other one";
        // The two heights are compared exactly: the callback must see the pose of the step that
        // caused it, not the one before.
        EXPECT_EQ(ev.y, ev.bodyY) << "pose not written back before the callback";
    }
}

// ---- solid contacts ---------------------------------------------------------------------

TEST(PhysicsContact, BeginAndEndReachBothObjectsOnceEach) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 3});
    e.runFrames(120);
    EXPECT_EQ(heard(b).count(Heard::ContactBegin, "floor"), 1);
    EXPECT_EQ(heard(floor).count(Heard::ContactBegin, "ball"), 1);
    EXPECT_EQ(heard(b).total(), 1);
    EXPECT_EQ(heard(floor).total(), 1);

    // Thrown up at 12, the ball needs 2 × 12 ÷ 9.81, about 2.4 seconds, to come back. The 30
    // frames have to end before that, or a second begin would be counted.
    body(b).setVelocity({0, 12});
    e.runFrames(30);
    EXPECT_EQ(heard(b).count(Heard::ContactEnd, "floor"), 1);
    EXPECT_EQ(heard(floor).count(Heard::ContactEnd, "ball"), 1);
    // The totals also rule out overlap events and repeats that the counts by kind would miss.
    EXPECT_EQ(heard(b).total(), 2);
    EXPECT_EQ(heard(floor).total(), 2);
    expectDeliveredAfterTheStep(heard(b));
    expectDeliveredAfterTheStep(heard(floor));
}

TEST(PhysicsContact, NormalPointsFromTheOtherObject) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 3});
    e.runFrames(120);
    ASSERT_EQ(heard(b).total(), 1);
    ASSERT_EQ(heard(floor).total(), 1);
    // Each side gets its own normal, pointing from the other object towards itself: up for the
    // ball, down for the floor.
    EXPECT_NEAR(heard(b).events[0].normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(heard(floor).events[0].normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(heard(b).events[0].y, 1.0f, 0.05f);  // touching when heard
}

// A behaviour that switches its object off from inside a contact callback: the world must
// not be locked, and the other object still hears the end.
class SwitchOffOnTouch final : public Behaviour {
    WILDHOP_COMPONENT(SwitchOffOnTouch)

public:
    void onContactBegin(const Contact&) override { object().setActive(false); }
};

TEST(PhysicsContact, CallbackMaySwitchItsObjectOff) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 3});
    b.add<SwitchOffOnTouch>();
    e.runFrames(120);
    EXPECT_FALSE(b.activeInHierarchy());
    // The floor hears both events even though the ball leaves the world during the callbacks of
    // the same touch.
    EXPECT_EQ(heard(floor).count(Heard::ContactBegin, "ball"), 1);
    EXPECT_EQ(heard(floor).count(Heard::ContactEnd, "ball"), 1);
    EXPECT_EQ(e.physics().overlapPoint(b.transform().position().xy(), LayerMask::all()), nullptr);
}

// ---- trigger overlaps ---------------------------------------------------------------------

class SwitchOffOnOverlap final : public Behaviour {
    WILDHOP_COMPONENT(SwitchOffOnOverlap)

public:
    void onOverlapBegin(Collider&) override { object().setActive(false); }
};

// A pickup that switches itself off as it is touched: whichever of the two hears the
// overlap first, the other one still hears it begin (and then end).
TEST(PhysicsOverlapSwitchOff, PartnerHearsTheBeginWhenTheOtherSwitchesItselfOff) {
    // Both roles are tried because the order in which the two sides are told is not fixed by this
    // test; one of the runs has the quitter told first.
    for (bool zoneSwitchesOff : {true, false}) {
        SCOPED_TRACE(zoneSwitchesOff ? "zone" : "ball");
        Engine e;
        auto& zone = staticBox(e, "zone", {3, 0}, {1, 2}, true);
        auto& b = ball(e, "ball", {0, 0}, 0);
        body(b).setVelocity({6, 0});
        SceneObject& quitter = zoneSwitchesOff ? zone : b;
        SceneObject& partner = zoneSwitchesOff ? b : zone;
        quitter.add<SwitchOffOnOverlap>();
        e.runFrames(60);
        EXPECT_FALSE(quitter.activeInHierarchy());
        // The partner's events name the object that switched itself off.
        const char* other = zoneSwitchesOff ? "zone" : "ball";
        EXPECT_EQ(heard(partner).count(Heard::OverlapBegin, other), 1);
        EXPECT_EQ(heard(partner).count(Heard::OverlapEnd, other), 1);
    }
}

// One pairing of solid and trigger for a ball flying through a zone.
struct PassCase {
    const char* name;
    bool ballIsTrigger;
    bool zoneIsTrigger;
};
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsOverlap : public ::testing::TestWithParam<PassCase> {};

TEST_P(PhysicsOverlap, BodyPassingThroughReportsOneBeginAndOneEndOnBoth) {
    Engine e;
    auto& zone = staticBox(e, "zone", {3, 0}, {1, 2}, GetParam().zoneIsTrigger);
    auto& b = ball(e, "ball", {0, 0}, 0, GetParam().ballIsTrigger);
    body(b).setVelocity({6, 0});
    e.runFrames(60);
    // The zone ends at x = 3.5 and the ball's radius is 0.5, so they are apart from x = 4 on; past
    // 5 the overlap is surely over.
    EXPECT_GT(b.transform().position().x, 5.0f);  // went through
    EXPECT_NEAR(height(b), 0.0f, 1e-4f);          // undisturbed
    for (SceneObject* o : {&b, &zone}) {
        SCOPED_TRACE(o->name());
        const char* other = o == &b ? "zone" : "ball";
        EXPECT_EQ(heard(*o).count(Heard::OverlapBegin, other), 1);
        EXPECT_EQ(heard(*o).count(Heard::OverlapEnd, other), 1);
        // Two events in all, so no solid contact was reported beside the overlap.
        EXPECT_EQ(heard(*o).total(), 2);
        expectDeliveredAfterTheStep(heard(*o));
    }
    EXPECT_EQ(heard(b).events[0].kind, Heard::OverlapBegin);
}

// Solid against solid is left out, since the ball would be stopped and could not pass through.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsOverlap,
                         ::testing::Values(PassCase{"StaticTrigger", false, true},
                                           PassCase{"TriggerBall", true, false},
                                           PassCase{"BothTriggers", true, true}),
                         testing::CaseName());

// ---- switching solid and trigger while touching -----------------------------------------

TEST(PhysicsTriggerSwitch, SolidToTriggerEndsAsAContact) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 2});
    e.runFrames(90);
    ASSERT_EQ(heard(b).count(Heard::ContactBegin), 1);

    // The touch began as a contact, so its end has to be reported as a contact end although the
    // floor is a trigger by then.
    collider(floor).setTrigger(true);  // the ball sinks through the floor
    e.runFrames(90);
    // Below −1 the ball's top is under the floor's bottom at −0.5, so the touch is over when the
    // events are counted.
    ASSERT_LT(height(b), -1.0f);
    for (SceneObject* o : {&b, &floor}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(heard(*o).count(Heard::ContactBegin), 1);
        EXPECT_EQ(heard(*o).count(Heard::ContactEnd), 1);
        EXPECT_EQ(heard(*o).count(Heard::OverlapBegin), 0);
        EXPECT_EQ(heard(*o).count(Heard::OverlapEnd), 0);
    }

    // A new touch after the switch is an overlap.
    auto& second = ball(e, "second", {5, 2});
    e.runFrames(30);
    // The floor's present kind decides for touches that begin after the switch.
    EXPECT_EQ(heard(second).count(Heard::OverlapBegin, "floor"), 1);
    EXPECT_EQ(heard(floor).count(Heard::OverlapBegin, "second"), 1);
    EXPECT_EQ(heard(second).count(Heard::ContactBegin), 0);
}

TEST(PhysicsTriggerSwitch, TriggerToSolidEndsAsAnOverlap) {
    Engine e;
    auto& floor = staticBox(e, "floor", {0, 0}, {20, 1}, true);
    // Floating, gravity off, sunk 0.1 into the top of the floor.
    auto& b = ball(e, "ball", {0, 0.9f}, 0);
    e.runFrames(10);
    ASSERT_EQ(heard(b).count(Heard::OverlapBegin, "floor"), 1);

    // The running overlap must not turn into a contact: no contact begin is expected, though the
    // floor now holds the ball.
    collider(floor).setTrigger(false);  // pushes the ball out to rest on top, still touching
    e.runFrames(30);
    EXPECT_NEAR(height(b), 1.0f, 0.02f);
    body(b).setVelocity({0, 5});
    e.runFrames(30);
    // Contact would end above height 1, so at 2 the ball has clearly left the floor.
    ASSERT_GT(height(b), 2.0f);
    for (SceneObject* o : {&b, &floor}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(heard(*o).count(Heard::OverlapBegin), 1);
        EXPECT_EQ(heard(*o).count(Heard::OverlapEnd), 1);
        EXPECT_EQ(heard(*o).count(Heard::ContactBegin), 0);
        EXPECT_EQ(heard(*o).count(Heard::ContactEnd), 0);
    }

    // A new touch after the switch is a solid contact.
    auto& second = ball(e, "second", {5, 2});
    e.runFrames(60);
    EXPECT_NEAR(height(second), 1.0f, 0.01f);
    // Only this later touch, begun with a solid floor, is heard as a contact.
    EXPECT_EQ(heard(second).count(Heard::ContactBegin, "floor"), 1);
    EXPECT_EQ(heard(floor).count(Heard::ContactBegin, "second"), 1);
    EXPECT_EQ(heard(second).count(Heard::OverlapBegin), 0);
}

TEST(PhysicsTriggerSwitch, SwitchingTwiceWhileTouchingStillGivesOneBeginAndOneEnd) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 2});
    e.runFrames(90);
    collider(b).setTrigger(true);
    // The ball is a trigger for one frame, too short to sink far, so the solid floor can push it
    // back up to height 1.
    e.runFrame();
    collider(b).setTrigger(false);
    e.runFrames(30);
    EXPECT_NEAR(height(b), 1.0f, 0.02f);
    body(b).setVelocity({0, 8});
    e.runFrames(30);
    for (SceneObject* o : {&b, &floor}) {
        SCOPED_TRACE(o->name());
        // Neither switch is heard: the events are the first landing and the final jump.
        EXPECT_EQ(heard(*o).count(Heard::ContactBegin), 1);
        EXPECT_EQ(heard(*o).count(Heard::ContactEnd), 1);
        EXPECT_EQ(heard(*o).total(), 2);
    }
}

// ---- kinematic bodies ---------------------------------------------------------------------

struct KinematicCase {
    const char* name;
    bool moverIsTrigger;
    // The kind of body the target has; Static means a collider without a PhysicsBody.
    enum Other { Static, Kinematic, Dynamic } other;
    bool otherIsTrigger;
};
void PrintTo(const KinematicCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsKinematicOverlap : public ::testing::TestWithParam<KinematicCase> {};

/// Moves its object along x by a fixed amount every frame, as a shot does.
class Slide final : public Behaviour {
    WILDHOP_COMPONENT(Slide)

public:
    float perFrame = 0.1f;
    // Moves the transform and sets no velocity, so the body is carried along by its object and not
    // by the simulation.
    void onFrame() override { transform().translateWorld({perFrame, 0}); }
};

TEST_P(PhysicsKinematicOverlap, ShotMovedByItsTransformOverlapsOnBoth) {
    const KinematicCase& c = GetParam();
    Engine e;
    auto& target = e.createObject("wall");
    target.transform().setPosition({3, 0});
    // A static target is simply left without a body component.
    if (c.other != KinematicCase::Static) {
        auto& pb = target.add<PhysicsBody>();
        // Without gravity a dynamic target stays in the shot's path.
        pb.setGravityScale(0);
        pb.setKinematic(c.other == KinematicCase::Kinematic);
    }
    target.add<BoxCollider>().setTrigger(c.otherIsTrigger);
    target.add<Recorder>();

    auto& shot = ball(e, "shot", {0, 0}, 1, c.moverIsTrigger);
    // A kinematic body ignores gravity, so the gravity scale of 1 given above has no effect and
    // the height stays exactly 0.
    body(shot).setKinematic(true);
    shot.add<Slide>();
    e.runFrames(60);  // 6 units: in and out again
    // The wall ends at x = 3.5 and the shot's radius is 0.5, so past 5 it has fully left.
    ASSERT_GT(shot.transform().position().x, 5.0f);
    EXPECT_EQ(height(shot), 0.0f);
    for (SceneObject* o : {&shot, &target}) {
        SCOPED_TRACE(o->name());
        const char* other = o == &shot ? "wall" : "shot";
        EXPECT_EQ(heard(*o).count(Heard::OverlapBegin, other), 1);
        EXPECT_EQ(heard(*o).count(Heard::OverlapEnd, other), 1);
        EXPECT_EQ(heard(*o).total(), 2);
        expectDeliveredAfterTheStep(heard(*o));
    }
}

// Box2D makes contacts only where at least one body is dynamic, so the static and kinematic
// targets have to be covered by the engine's own overlap check. The dynamic target is the pair
// that Box2D reports itself. At least one side is a trigger in each case, because two solids
// without a dynamic body report nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsKinematicOverlap,
    ::testing::Values(
        KinematicCase{"TriggerVsStaticSolid", true, KinematicCase::Static, false},
        KinematicCase{"TriggerVsStaticTrigger", true, KinematicCase::Static, true},
        KinematicCase{"SolidVsStaticTrigger", false, KinematicCase::Static, true},
        KinematicCase{"TriggerVsKinematicSolid", true, KinematicCase::Kinematic, false},
        KinematicCase{"SolidVsKinematicTrigger", false, KinematicCase::Kinematic, true},
        KinematicCase{"TriggerVsKinematicTrigger", true, KinematicCase::Kinematic, true},
        KinematicCase{"TriggerVsDynamicSolid", true, KinematicCase::Dynamic, false}),
    testing::CaseName());

TEST(PhysicsKinematicOverlap, TargetSwitchedOffEndsTheOverlap) {
    Engine e;
    auto& wall = staticBox(e, "wall", {0, 0}, {1, 1});
    auto& shot = ball(e, "shot", {0, 0}, 1, true);
    body(shot).setKinematic(true);
    e.runFrames(5);
    ASSERT_EQ(heard(shot).count(Heard::OverlapBegin, "wall"), 1);
    // The touch query has to agree with the events, here and after the wall is switched off.
    EXPECT_TRUE(collider(shot).isTouchingLayers(LayerMask::all()));
    wall.setActive(false);
    e.runFrames(5);
    EXPECT_EQ(heard(shot).count(Heard::OverlapEnd, "wall"), 1);
    EXPECT_FALSE(collider(shot).isTouchingLayers(LayerMask::all()));
    wall.setActive(true);
    e.runFrames(5);
    // The shot never moved, so the wall coming back around it counts as a new overlap.
    EXPECT_EQ(heard(shot).count(Heard::OverlapBegin, "wall"), 2);
    EXPECT_EQ(heard(wall).count(Heard::OverlapBegin, "shot"), 2);
    EXPECT_EQ(heard(wall).count(Heard::OverlapEnd, "shot"), 0);  // it was off when it ended
}

TEST(PhysicsKinematicOverlap, ShotSwitchedOffEndsTheOverlapForTheWall) {
    Engine e;
    auto& wall = staticBox(e, "wall", {0, 0}, {1, 1});
    auto& shot = ball(e, "shot", {0, 0}, 1, true);
    body(shot).setKinematic(true);
    e.runFrames(5);
    ASSERT_EQ(heard(wall).count(Heard::OverlapBegin, "shot"), 1);
    shot.setActive(false);
    // Asked before a frame has run: the wall must not go on listing a shot that has left the
    // world.
    EXPECT_FALSE(collider(wall).isTouchingLayers(LayerMask::all()));
    e.runFrames(5);
    EXPECT_EQ(heard(wall).count(Heard::OverlapEnd, "shot"), 1);
    // The shot heard only the begin, because it was off when the overlap ended.
    EXPECT_EQ(heard(shot).total(), 1);
}

TEST(PhysicsKinematicOverlap, DestroyingEitherSideEndsTheOverlapForTheOther) {
    // A shot destroyed inside a trigger (it hit something), or the trigger destroyed around
    // a shot: the one that stays hears the end, in the frame of the destruction.
    for (bool destroyShot : {true, false}) {
        SCOPED_TRACE(destroyShot ? "shot destroyed" : "trigger destroyed");
        Engine e;
        auto& zone = staticBox(e, "zone", {0, 0}, {2, 2}, true);
        auto& shot = ball(e, "shot", {0, 0}, 0, false);
        body(shot).setKinematic(true);
        e.runFrames(3);
        ASSERT_EQ(heard(zone).count(Heard::OverlapBegin, "shot"), 1);
        ASSERT_EQ(heard(shot).count(Heard::OverlapBegin, "zone"), 1);
        SceneObject& gone = destroyShot ? shot : zone;
        SceneObject& stays = destroyShot ? zone : shot;
        const char* goneName = destroyShot ? "shot" : "zone";
        // Only marks the object; it is removed in the frame run next, and the end has to be heard
        // within that same frame.
        e.destroy(gone);
        e.runFrame();
        EXPECT_EQ(heard(stays).count(Heard::OverlapEnd, goneName), 1);
        EXPECT_FALSE(collider(stays).isTouchingLayers(LayerMask::all()));
        // More frames make sure the end is not delivered a second time.
        e.runFrames(3);
        EXPECT_EQ(heard(stays).count(Heard::OverlapEnd, goneName), 1);
        EXPECT_EQ(heard(stays).total(), 2);
    }
}

TEST(PhysicsKinematicOverlap, RemovingTheShotsColliderEndsTheOverlap) {
    Engine e;
    auto& zone = staticBox(e, "zone", {0, 0}, {2, 2}, true);
    auto& shot = ball(e, "shot", {0, 0}, 0, true);
    body(shot).setKinematic(true);
    e.runFrames(3);
    ASSERT_EQ(heard(zone).count(Heard::OverlapBegin, "shot"), 1);
    // Only the collider goes. The shot keeps its object and body, so the end has to come from the
    // loss of the shape alone.
    e.destroy(collider(shot));
    e.runFrame();
    EXPECT_EQ(heard(zone).count(Heard::OverlapEnd, "shot"), 1);
}

TEST(PhysicsKinematicOverlap, SwitchingTriggerWhileOverlappingKeepsTheOverlap) {
    Engine e;
    auto& wall = staticBox(e, "wall", {0, 0}, {1, 1});
    auto& shot = ball(e, "shot", {0, 0}, 1, true);
    body(shot).setKinematic(true);
    e.runFrames(5);
    collider(shot).setTrigger(false);  // solid against a solid wall: Box2D alone sees nothing
    e.runFrames(5);
    collider(shot).setTrigger(true);
    e.runFrames(5);
    // Moving away is what ends the overlap, after two switches that must not be heard.
    shot.transform().setPosition({5, 0});
    e.runFrames(5);
    for (SceneObject* o : {&shot, &wall}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(heard(*o).count(Heard::OverlapBegin), 1);
        EXPECT_EQ(heard(*o).count(Heard::OverlapEnd), 1);
        EXPECT_EQ(heard(*o).total(), 2);
    }
    // A new touch after the switch to solid is nothing at all for a kinematic shot.
    collider(shot).setTrigger(false);
    // Both are solid now and neither is dynamic, so this touch adds nothing to the two events from
    // before.
    shot.transform().setPosition({0, 0});
    e.runFrames(5);
    EXPECT_EQ(heard(shot).total(), 2);
}

// ---- layers -------------------------------------------------------------------------------

constexpr int kGround = 8;
// The tests need these layers only to be different from each other.
constexpr int kGhost = 9;

TEST(PhysicsLayers, LayersSetNotToCollidePassThrough) {
    Engine e;
    e.physics().setLayersCollide(kGround, kGhost, false);
    // Asked in the reverse order on purpose: the setting holds for the pair, whichever layer comes
    // first.
    EXPECT_FALSE(e.physics().layersCollide(kGhost, kGround));
    auto& floor = floorBox(e, kGround);
    auto& b = ball(e, "ghost", {0, 3}, 1, false, kGhost);
    e.runFrames(90);
    // Starting from 3, a ball that had met the floor would have stopped at 1.
    EXPECT_LT(height(b), -2.0f);
    EXPECT_EQ(heard(b).total(), 0);
    EXPECT_EQ(heard(floor).total(), 0);
}

TEST(PhysicsLayers, ChangingLayerAtRunTimeTakesEffect) {
    Engine e;
    e.physics().setLayersCollide(kGround, kGhost, false);
    auto& floor = floorBox(e, kGround);
    // Ball and floor share a layer at first. Only the pair of the two different layers was
    // switched off, so the ball lands.
    auto& b = ball(e, "ball", {0, 2}, 1, false, kGround);
    e.runFrames(90);
    ASSERT_NEAR(height(b), 1.0f, 0.01f);

    // The touch already exists, so the new layer has to end it and not merely keep later ones from
    // starting.
    b.setLayer(kGhost);  // drops through, and the touch ends
    e.runFrames(60);
    EXPECT_LT(height(b), -1.0f);
    EXPECT_EQ(heard(b).count(Heard::ContactEnd, "floor"), 1);
    EXPECT_EQ(heard(floor).count(Heard::ContactEnd, "ball"), 1);

    auto& low = floorBox(e, kGround);
    low.setName("low");
    // Its top is at −9.5, so the ball comes to rest at −9. The ball still passes through it until
    // its layer is set back below.
    low.transform().setPosition({0, -10});
    b.setLayer(kGround);  // lands on the lower floor
    e.runFrames(120);
    EXPECT_NEAR(height(b), -9.0f, 0.01f);
}

TEST(PhysicsLayers, MatrixChangedAtRunTimeTakesEffect) {
    Engine e;
    floorBox(e, kGround);
    auto& b = ball(e, "ball", {0, 2}, 1, false, kGhost);
    e.runFrames(90);
    ASSERT_NEAR(height(b), 1.0f, 0.01f);
    // Box2D checks its filter when a pair is first made, so a touch that already exists has to be
    // checked again for the change to count.
    e.physics().setLayersCollide(kGhost, kGround, false);
    e.runFrames(60);
    EXPECT_LT(height(b), -1.0f);
    EXPECT_EQ(heard(b).count(Heard::ContactEnd, "floor"), 1);
}

// ---- switching objects off and on ---------------------------------------------------------

TEST(PhysicsActivation, SwitchedOffObjectLeavesTheWorldAndComesBack) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 2});
    e.runFrames(90);
    ASSERT_EQ(heard(floor).count(Heard::ContactBegin, "ball"), 1);

    b.setActive(false);
    EXPECT_EQ(e.physics().overlapPoint({0, 1}, LayerMask::all()), nullptr);
    // The probe reaches from 3 down to 1.5 and stops short of the floor's top at 0.5, so the floor
    // cannot be the answer.
    EXPECT_EQ(e.physics().probe({0, 3}, {0, -1}, 1.5f, LayerMask::all()).collider, nullptr);
    e.runFrames(5);
    EXPECT_EQ(heard(floor).count(Heard::ContactEnd, "ball"), 1);
    EXPECT_EQ(heard(b).total(), 1);  // switched off: it hears nothing
    // With its body out of the world the object keeps its place, ready to return there.
    EXPECT_NEAR(height(b), 1.0f, 0.01f);

    b.setActive(true);
    EXPECT_EQ(e.physics().overlapPoint({0, 1}, LayerMask::all()), &collider(b));
    e.runFrames(5);
    // Coming back onto the floor is a new touch, so both sides hear a second begin.
    EXPECT_EQ(heard(floor).count(Heard::ContactBegin, "ball"), 2);
    EXPECT_EQ(heard(b).count(Heard::ContactBegin, "floor"), 2);
    EXPECT_NEAR(height(b), 1.0f, 0.01f);
}

TEST(PhysicsActivation, SwitchedOffFloorDropsWhatRestsOnIt) {
    Engine e;
    auto& floor = floorBox(e);
    auto& b = ball(e, "ball", {0, 2});
    e.runFrames(90);
    // The ball has lain still and may be asleep, so losing the floor has to wake it as well as end
    // the contact.
    floor.setActive(false);
    e.runFrames(60);
    EXPECT_LT(height(b), -1.0f);
    EXPECT_EQ(heard(b).count(Heard::ContactEnd, "floor"), 1);
}

TEST(PhysicsActivation, SwitchedOffParentTakesItsChildsColliderAlong) {
    Engine e;
    auto& parent = e.createObject("parent");
    auto& child = e.createObject("child", &parent.transform());
    child.transform().setLocalPosition({2, 0});
    child.add<BoxCollider>();
    // No frame runs in this test: colliders enter and leave the world as soon as they are added or
    // switched.
    EXPECT_EQ(e.physics().overlapPoint({2, 0}, LayerMask::all()), &collider(child));
    // The child's own switch stays on; it is out of the world because its parent is off.
    parent.setActive(false);
    EXPECT_EQ(e.physics().overlapPoint({2, 0}, LayerMask::all()), nullptr);
    parent.setActive(true);
    EXPECT_EQ(e.physics().overlapPoint({2, 0}, LayerMask::all()), &collider(child));
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

using namespace testing;

TEST(PhysicsDestruction, DestroyedObjectsAndCollidersEndTheirContactsForTheOthers) {
    struct Case {
        const char* name;
        bool trigger;
        // Removes just the collider and keeps the object, in place of destroying the whole object.
        bool componentOnly;
    } cases[] = {
        {"solid floor destroyed", false, false},
        {"trigger zone destroyed", true, false},
        {"solid floor's collider removed", false, true},
        {"trigger zone's collider removed", true, true},
    };
    for (const auto& c : cases) {
        Engine e;
        SceneObject& zone = staticBox(e, "zone", {0, 0}, {20, 1}, c.trigger);
        // In a trigger zone the ball floats at the centre without gravity. On a solid one it
        // starts at height 1, exactly where it rests.
        SceneObject& b = ball(e, "ball", {0, c.trigger ? 0.0f : 1.0f}, c.trigger ? 0.0f : 1.0f);
        e.runFrames(60);
        // The same counts are expected for both kinds, so only the names of the events change.
        Heard begin = c.trigger ? Heard::OverlapBegin : Heard::ContactBegin;
        Heard end = c.trigger ? Heard::OverlapEnd : Heard::ContactEnd;
        ASSERT_EQ(heard(b).count(begin, "zone"), 1) << c.name;
        if (c.componentOnly) {
            e.destroy(collider(zone));
        } else {
            e.destroy(zone);
        }
        e.runFrames(2);
        EXPECT_EQ(heard(b).count(end, "zone"), 1) << c.name;
        // Removal must not be heard as a new touch either, so the begin count stays at one.
        EXPECT_EQ(heard(b).count(begin, "zone"), 1) << c.name;
    }
}

}  // namespace
}  // namespace wildhop
