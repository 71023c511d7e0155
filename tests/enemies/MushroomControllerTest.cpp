#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemyScene.h"

namespace wildhop {
namespace {

using namespace testing;

constexpr float kFeet = 0.5f;  // the ground's top, where a mushroom stands

/// A level with the player far to the left and a mushroom at x = 0, walking [−5, 5]; run
/// until both stand on the ground.
struct MushroomLevel {
    explicit MushroomLevel(Engine& e, float minX = -5, float maxX = 5)
        : level(e, {-10, 1.01f, 0}), mushroom(addMushroom(e, {0, kFeet, 0}, minX, maxX)) {
        e.runFrames(10);
    }
    Level level;
    MushroomController& mushroom;
    SceneObject& object() const { return mushroom.object(); }
};

/// Puts the player at rest with its lowest point `feet` above the mushroom's feet and `dx`
/// to the side of it.
void placePlayer(Level& level, const MushroomController& m, float dx, float feet) {
    const Vec3 at = m.transform().position();
    level.playerObject().transform().setPosition({at.x + dx, at.y + feet + 0.5f, 0});
    level.body().setVelocity({0, 0});
}

// ---- stomp --------------------------------------------------------------------------------

struct ProbeCase {
    const char* name;
    float dx;    // player's x relative to the mushroom
    float feet;  // player's lowest point above the mushroom's feet
    bool stomps;
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

class MushroomStompProbes : public ::testing::TestWithParam<ProbeCase> {};

// The probes are 0.05 long, straight up from one unit above the mushroom at x, x − 0.5 and
// x + 0.5. The player and the mushroom never collide here, so the probes alone decide.
TEST_P(MushroomStompProbes, OnlyAPlayerReachingAProbeStomps) {
    const ProbeCase& c = GetParam();
    Engine e;
    e.physics().setLayersCollide(kPlayerLayer, kEnemyLayer, false);
    MushroomLevel s(e);
    s.level.body().setGravityScale(0);
    placePlayer(s.level, s.mushroom, c.dx, c.feet);
    e.runFrame();
    EXPECT_EQ(dying(s.object()), c.stomps);
    EXPECT_EQ(kills(e), c.stomps ? 1 : 0);
    e.runFrames(2);
    if (c.stomps) {
        EXPECT_NEAR(s.level.body().velocity().y, 400 * 0.02f, 0.05f) << "the stomp's bounce";
    } else {
        EXPECT_NEAR(s.level.body().velocity().y, 0, 1e-4f);
    }
    EXPECT_EQ(s.level.game.Blood(), 3);
}

INSTANTIATE_TEST_SUITE_P(Positions, MushroomStompProbes,
                         ::testing::Values(ProbeCase{"OnTheMiddleProbe", 0, 1.02f, true},
                                           ProbeCase{"OnTheLeftProbe", -0.5f, 1.02f, true},
                                           ProbeCase{"OnTheRightProbe", 0.5f, 1.02f, true},
                                           ProbeCase{"CoveringAWholeProbe", 0, 0.98f, true},
                                           ProbeCase{"BetweenTwoProbes", 0.25f, 1.02f, false},
                                           ProbeCase{"BesideTheOuterProbe", 1.0f, 1.02f, false},
                                           ProbeCase{"JustAboveTheProbes", 0, 1.06f, false}),
                         [](const auto& info) { return info.param.name; });

TEST(MushroomStomp, AHurtPlayerCannotStomp) {
    for (bool hurt : {false, true}) {
        SCOPED_TRACE(hurt ? "hurt" : "unhurt");
        Engine e;
        e.physics().setLayersCollide(kPlayerLayer, kEnemyLayer, false);
        e.physics().setLayersCollide(kHurtPlayerLayer, kEnemyLayer, false);
        MushroomLevel s(e);
        // The hurt player's layer is among the probed ones, so only its hurt state refuses.
        s.mushroom.playerLayer = {LayerMask::of(kPlayerLayer).bits |
                                  LayerMask::of(kHurtPlayerLayer).bits};
        s.level.body().setGravityScale(0);
        placePlayer(s.level, s.mushroom, 0, 0.98f);
        if (hurt) {
            s.level.player.Bleed(-1);
        }
        e.runFrame();
        EXPECT_EQ(dying(s.object()), !hurt);
    }
}

TEST(MushroomStomp, APlayerDroppedOnAMushroomStompsItAndBounces) {
    Engine e;
    MushroomLevel s(e);
    s.mushroom.MinX(-0.01f);  // keep it from walking away under the falling player
    s.mushroom.MaxX(0.01f);
    placePlayer(s.level, s.mushroom, 0, 2.5f);
    ASSERT_TRUE(runUntil(
        e, [&] { return dying(s.object()); }, 120));
    EXPECT_EQ(s.level.game.Blood(), 3);
    EXPECT_EQ(s.level.playerObject().tag(), "Player");
    EXPECT_EQ(kills(e), 1);
    e.runFrames(2);
    EXPECT_GT(s.level.body().velocity().y, 5) << "bounced off";
}

// A solid contact is handled in the physics step, before the frame's stomp test: the touch
// hurts the player, and a hurt player cannot stomp.
TEST(MushroomStomp, ASolidTouchInTheSameFrameWinsOverTheStomp) {
    Engine e;
    MushroomLevel s(e);
    s.mushroom.playerLayer = {LayerMask::of(kPlayerLayer).bits |
                              LayerMask::of(kHurtPlayerLayer).bits};
    s.level.body().setGravityScale(0);
    // Sunk 0.05 into the mushroom's head and covering the middle probe.
    placePlayer(s.level, s.mushroom, 0, 2 * kMushroomRadius - 0.05f);
    e.runFrame(0.04f);  // one frame with two physics steps: the contact surely begins in it
    EXPECT_EQ(s.level.game.Blood(), 2);
    EXPECT_EQ(s.level.playerObject().tag(), "Bleed");
    EXPECT_FALSE(dying(s.object()));
    EXPECT_EQ(kills(e), 0);
}

// ---- touch --------------------------------------------------------------------------------

/// Moves the player against the mushroom's left side and runs until it is hurt (or 20 frames).
bool touchFromTheLeft(Engine& e, MushroomLevel& s) {
    const int blood = s.level.game.Blood();
    placePlayer(s.level, s.mushroom, -(0.5f + kMushroomRadius) + 0.03f, 0.01f);
    return runUntil(
        e, [&] { return s.level.game.Blood() < blood || dying(s.object()); }, 20);
}

class MushroomKnockback : public ::testing::TestWithParam<int> {};

// The push side comes from the y component of the world rotation, which is −1 exactly only
// after 3, 7, 11, ... half turns: not the same as "faces right".
TEST_P(MushroomKnockback, PushesRightOnlyWhenTheRotationsYIsMinusOne) {
    const int turns = GetParam();
    Engine e;
    MushroomLevel s(e);
    s.object().transform().setRotation(Quat::identity());
    for (int i = 0; i < turns; ++i) {
        s.object().transform().turn();
    }
    ASSERT_TRUE(touchFromTheLeft(e, s));
    e.runFrames(2);
    const float expected = (turns % 4 == 3) ? 7.0f : -7.0f;
    EXPECT_NEAR(s.level.body().velocity().x, expected, 1.0f);
    EXPECT_TRUE(s.object().get<CircleCollider>()->isTrigger()) << "lets the player through";
    EXPECT_FALSE(dying(s.object()));
}

INSTANTIATE_TEST_SUITE_P(Turns, MushroomKnockback, ::testing::Range(0, 8));

TEST(MushroomTouch, AnUndyingPlayerKillsItAndIsNotHurt) {
    Engine e;
    MushroomLevel s(e);
    s.level.player.HasItem("ItemUnDying");
    ASSERT_TRUE(touchFromTheLeft(e, s));
    EXPECT_TRUE(dying(s.object()));
    EXPECT_EQ(kills(e), 1);
    EXPECT_EQ(s.level.game.Blood(), 3);
    EXPECT_EQ(s.level.playerObject().tag(), "Player");
    e.runFrames(2);
    EXPECT_LT(std::fabs(s.level.body().velocity().x), 3) << "no knock-back";
}

// After the first touch the mushroom is a trigger for good: the hurt player overlaps it
// without effect, and once unhurt it is hurt again through the overlap.
TEST(MushroomTouch, LaterTouchesComeAsOverlapsAndSpareAHurtPlayer) {
    Engine e;
    MushroomLevel s(e);
    ASSERT_TRUE(touchFromTheLeft(e, s));
    EXPECT_EQ(s.level.game.Blood(), 2);

    e.runFrames(6);
    ASSERT_EQ(s.level.playerObject().tag(), "Bleed");
    placePlayer(s.level, s.mushroom, 0, 0.3f);  // well inside it
    e.runFrames(6);
    EXPECT_EQ(s.level.game.Blood(), 2) << "a hurt player sets off no rule";
    EXPECT_FALSE(dying(s.object()));

    placePlayer(s.level, s.mushroom, -5, 0.01f);  // away until the hurt is over
    ASSERT_TRUE(runUntil(
        e, [&] { return s.level.playerObject().tag() == "Player"; }, 120));
    ASSERT_TRUE(touchFromTheLeft(e, s));
    EXPECT_EQ(s.level.game.Blood(), 1);
    EXPECT_FALSE(dying(s.object()));
}

TEST(MushroomTouch, ADyingMushroomHurtsNobody) {
    Engine e;
    MushroomLevel s(e);
    shootAt(s.level.pool, centreOf(s.mushroom));
    ASSERT_TRUE(runUntil(
        e, [&] { return dying(s.object()); }, 10));
    s.level.body().setGravityScale(0);
    placePlayer(s.level, s.mushroom, 0, 0.3f);  // inside the falling mushroom
    e.runFrames(5);
    EXPECT_EQ(s.level.game.Blood(), 3);
    EXPECT_EQ(s.level.playerObject().tag(), "Player");
}

// ---- bullet, "Huc" and death -------------------------------------------------------------

TEST(MushroomDeath, AShotIsConsumedAndKillsWithTheImpactAtTheMushroom) {
    Engine e;
    MushroomLevel s(e);
    Ref<SceneObject> mushroom(s.object());
    SceneObject& bullet = shootAt(s.level.pool, centreOf(s.mushroom));
    ASSERT_TRUE(runUntil(
        e, [&] { return dying(s.object()); }, 10));
    const float t0 = e.time().time();
    EXPECT_FALSE(bullet.activeSelf()) << "back in the pool";
    EXPECT_EQ(s.level.game.bulletGun->playCount(), 1u);
    EXPECT_NEAR(s.level.game.bulletGun->transform().position().x,
                s.object().transform().position().x, 0.05f);
    EXPECT_EQ(kills(e), 1);
    EXPECT_EQ(timesPlayed(e, kKillClip), 1);
    EXPECT_TRUE(s.object().get<CircleCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(s.object().get<PhysicsBody>()->gravityScale(), 3);

    ASSERT_TRUE(runUntil(
        e, [&] { return !mushroom; }, 200));
    EXPECT_NEAR(e.time().time() - t0, 1.5f, 1.5f * kFrame);
}

TEST(MushroomDeath, AHucObjectKillsThroughAContactOrAnOverlap) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        Engine e;
        MushroomLevel s(e);
        SceneObject& huc = addHuc(e, centreOf(s.mushroom) + Vec3(-0.9f, 0, 0));
        huc.get<BoxCollider>()->setTrigger(trigger);
        ASSERT_TRUE(runUntil(
            e, [&] { return dying(s.object()); }, 20));
        EXPECT_EQ(kills(e), 1);
        EXPECT_EQ(s.level.game.bulletGun->playCount(), 0u);
    }
}

TEST(MushroomDeath, AMushroomWithoutABodyGetsOneAndFalls) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    MushroomController& m = addMushroom(e, {0, kFeet, 0}, -5, 5, false);
    e.runFrames(3);
    shootAt(level.pool, centreOf(m));
    ASSERT_TRUE(runUntil(
        e, [&] { return dying(m.object()); }, 10));
    const PhysicsBody* body = m.object().get<PhysicsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    const float y0 = m.transform().position().y;
    e.runFrames(30);
    EXPECT_LT(m.transform().position().y, y0 - 0.5f) << "falls through the floor";
}

TEST(MushroomDeath, ADyingMushroomFallsStraightDownHeldToItsRange) {
    Engine e;
    MushroomLevel s(e);
    shootAt(s.level.pool, centreOf(s.mushroom));
    ASSERT_TRUE(runUntil(
        e, [&] { return dying(s.object()); }, 10));
    const Quat facingAtDeath = s.object().transform().rotation();
    const float x = s.object().transform().position().x;
    s.mushroom.MaxX(x - 1);
    s.object().get<PhysicsBody>()->setVelocity({4, 0});  // shoved to the right
    e.runFrame();
    EXPECT_FLOAT_EQ(s.object().transform().position().x, x - 1) << "pulled onto the range";
    const float y0 = s.object().transform().position().y;
    for (int i = 0; i < 30; ++i) {
        e.runFrame();
        ASSERT_LE(s.object().transform().position().x, x - 1);
    }
    EXPECT_LT(s.object().transform().position().y, y0);
    EXPECT_TRUE(s.object().transform().rotation().same(facingAtDeath)) << "no more turns";
}

// A monster hit again while dying is not a second kill. The second hit still acts: a shot is
// consumed, the kill sound plays again, and the first death's removal time stands.
enum class Hit { Bullet, Huc };

struct SecondHitCase {
    const char* name;
    Hit first;
    Hit second;
};

TEST(MushroomDeath, ASecondHitWhileDyingCountsNoSecondKill) {
    const SecondHitCase cases[] = {
        {"ShotTwice", Hit::Bullet, Hit::Bullet},
        {"ShotThenCrushed", Hit::Bullet, Hit::Huc},
        {"CrushedThenShot", Hit::Huc, Hit::Bullet},
    };
    for (const SecondHitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        MushroomLevel s(e);
        Ref<SceneObject> mushroom(s.object());
        auto hit = [&](Hit h) -> SceneObject& {
            return h == Hit::Bullet ? shootAt(s.level.pool, centreOf(s.mushroom))
                                    : addHuc(e, centreOf(s.mushroom));
        };
        hit(c.first);
        ASSERT_TRUE(runUntil(
            e, [&] { return dying(s.object()); }, 10));
        const float t0 = e.time().time();
        e.runFrames(12);
        SceneObject& second = hit(c.second);
        ASSERT_TRUE(runUntil(
            e, [&] { return timesPlayed(e, kKillClip) == 2; }, 10))
            << "the second hit sounds";
        EXPECT_EQ(kills(e), 1);
        if (c.second == Hit::Bullet) {
            EXPECT_FALSE(second.activeSelf()) << "the shot is consumed";
        }
        ASSERT_TRUE(runUntil(
            e, [&] { return !mushroom; }, 200));
        EXPECT_NEAR(e.time().time() - t0, 1.5f, 1.5f * kFrame);
        EXPECT_EQ(kills(e), 1);
    }
}

// ---- walking and turning -------------------------------------------------------------------

TEST(MushroomWalk, WalksTwoUnitsASecondTheWayItFaces) {
    Engine e;
    MushroomLevel s(e);
    const float x0 = s.object().transform().position().x;
    const float way = facing(s.object());
    e.runFrames(30);
    EXPECT_NEAR(s.object().transform().position().x - x0, way * 2 * 30 * kFrame, 0.02f);
}

struct EndCase {
    const char* name;
    float startX;
    bool facingRight;
    float end;  // the end it is pulled onto
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class MushroomRangeEnds : public ::testing::TestWithParam<EndCase> {};

// The ends are inclusive: on an end after the clamp it turns, whichever way it faced.
TEST_P(MushroomRangeEnds, TurnsOnAnEndAndWalksBackIntoTheRange) {
    const EndCase& c = GetParam();
    Engine e;
    MushroomLevel s(e, -2, 2);
    Transform& t = s.object().transform();
    t.setRotation(c.facingRight ? Quat::angleAxis(180, Vec3::up()) : Quat::identity());
    t.setPosition({c.startX, kFeet, 0});
    const int direction = s.mushroom.Direction();
    const float way = facing(s.object());
    e.runFrame();
    EXPECT_EQ(s.mushroom.Direction(), -direction);
    EXPECT_EQ(facing(s.object()), -way);
    EXPECT_NEAR(t.position().x, c.end, 2 * kFrame * 2 + 1e-4f);
    e.runFrames(60);
    EXPECT_GE(t.position().x, -2);
    EXPECT_LE(t.position().x, 2);
    EXPECT_GT(std::fabs(t.position().x - c.end), 1.5f) << "walked back into the range";
}

INSTANTIATE_TEST_SUITE_P(Ends, MushroomRangeEnds,
                         ::testing::Values(EndCase{"OnMaxFacingRight", 2, true, 2},
                                           EndCase{"OnMaxFacingLeft", 2, false, 2},
                                           EndCase{"BeyondMax", 3.5f, false, 2},
                                           EndCase{"OnMinFacingLeft", -2, false, -2},
                                           EndCase{"OnMinFacingRight", -2, true, -2},
                                           EndCase{"BelowMin", -3.5f, true, -2}),
                         [](const auto& info) { return info.param.name; });

TEST(MushroomWalk, OffTheGroundItTurnsEveryFrameAndSwingsInPlace) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    MushroomController& m = addMushroom(e, {0, 5, 0}, -5, 5);
    e.runFrames(3);
    for (int i = 0; i < 10; ++i) {
        const int direction = m.Direction();
        e.runFrame();
        EXPECT_EQ(m.Direction(), -direction);
        EXPECT_NEAR(m.transform().position().x, 0, 2 * 2 * kFrame + 1e-4f);
    }
}

TEST(MushroomWalk, TurnsAtTheEdgesOfALedge) {
    Engine e;
    Level level(e, {-10, 1.01f, 0});
    addGround(e, {0, 5}, {4, 1}, "Ledge");  // top at 5.5, edges at ±2
    MushroomController& m = addMushroom(e, {0, 5.5f, 0}, -10, 10);
    int turns = 0;
    int direction = m.Direction();
    for (int i = 0; i < 300; ++i) {
        e.runFrame();
        turns += m.Direction() != direction;
        direction = m.Direction();
        ASSERT_LT(std::fabs(m.transform().position().x), 2.5f) << "stays on the ledge";
    }
    EXPECT_GE(turns, 3);
}

// ---- unset references ---------------------------------------------------------------------

TEST(MushroomAlone, NoPlayerLevelOrSoundIsNeeded) {
    Engine e;
    addGround(e);
    MushroomController& m = addMushroom(e, {0, kFeet, 0}, -5, 5);
    SceneObject& toucher = e.createObject("Toucher");
    toucher.setTag("Player");
    toucher.setLayer(kPlayerLayer);
    toucher.transform().setPosition({-0.9f, 1, 0});
    toucher.add<PhysicsBody>().setGravityScale(0);
    toucher.add<CircleCollider>().setRadius(0.5f);
    e.runFrames(10);
    EXPECT_FALSE(dying(m.object())) << "a touch with no player controller does nothing";
    SceneObject& shot = e.createObject("Shot");
    shot.setTag("Bullet");
    shot.transform().setPosition(centreOf(m));
    shot.add<PhysicsBody>().setKinematic(true);
    shot.add<CircleCollider>().setTrigger(true);
    e.runFrames(3);
    EXPECT_TRUE(dying(m.object()));
    EXPECT_FALSE(shot.activeSelf());
}

}  // namespace
}  // namespace wildhop
