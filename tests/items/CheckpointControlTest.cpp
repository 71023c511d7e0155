/*
 * Puts checkpoints into small scenes, moves a tagged body onto them and runs whole frames so that
 * the overlap reaches them. The outcome is read from outside: whether the flag is active, how
 * often a clip played, and which object the level holds as its respawn point. An object named
 * "Target" takes the goal's path instead, where the level is won after a delay and the respawn
 * point stays as it was.
 */
#include <gtest/gtest.h>

#include "items/ItemScene.h"

namespace wildhop {
namespace {

using namespace testing;

SceneObject* respawnPoint(const Level& level) {
    return level.game.currentCheckpoint.get();
}

// Reads through the flag, so it needs a checkpoint that has one.
bool passed(const CheckpointControl& c) {
    return c.flag->activeSelf();
}

struct PassCase {
    const char* tag;
    int layer;
    bool passes;
};

// Only the unhurt player passes: the hurt one runs through without effect.
TEST(Checkpoint, OnlyTheUnhurtPlayerPassesIt) {
    // The third case has the player's layer without its tag, so the layer alone must not be
    // enough.
    const PassCase cases[] = {
        {"Player", 9, true}, {"Bleed", kHurtLayer, false}, {"Untagged", 9, false}};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.tag);
        Engine e;
        Level level(e);
        CheckpointControl& checkpoint = addCheckpoint(e, {10, 2, 0});
        // Taken before any touch, as a case that does not pass must leave exactly this object in
        // place.
        SceneObject* start = respawnPoint(level);
        e.runFrames(2);
        EXPECT_FALSE(passed(checkpoint)) << "the flag is hidden until then";
        addToucher(e, c.tag, c.layer, {10, 2, 0});
        e.runFrames(3);
        EXPECT_EQ(passed(checkpoint), c.passes);
        EXPECT_EQ(timesPlayed(e, kCheckpointClip), c.passes ? 1 : 0);
        EXPECT_EQ(respawnPoint(level), c.passes ? &checkpoint.object() : start);
    }
}

TEST(Checkpoint, WaitsForTheUnhurtPlayerToComeBack) {
    Engine e;
    Level level(e);
    CheckpointControl& checkpoint = addCheckpoint(e, {10, 2, 0});
    SceneObject& runner = addToucher(e, "Bleed", kHurtLayer, {10, 2, 0});
    e.runFrames(3);
    ASSERT_FALSE(passed(checkpoint));
    // Leaving first ends the overlap, so the return is a fresh entry made under the new tag and
    // layer.
    runner.transform().setPosition({15, 2, 0});
    e.runFrames(3);
    runner.setTag("Player");
    runner.setLayer(9);
    runner.transform().setPosition({10, 2, 0});
    e.runFrames(3);
    EXPECT_TRUE(passed(checkpoint));
    EXPECT_EQ(respawnPoint(level), &checkpoint.object());
}

// A checkpoint reacts once: passing an earlier one again neither sounds nor takes the
// respawn point back from a later one.
TEST(Checkpoint, ASecondPassDoesNothing) {
    Engine e;
    Level level(e);
    CheckpointControl& first = addCheckpoint(e, {10, 2, 0}, "First");
    CheckpointControl& second = addCheckpoint(e, {20, 2, 0}, "Second");
    SceneObject& runner = addToucher(e, "Player", 9, {0, 5, 0});
    // Three arrivals at a checkpoint, at 10, 20 and 10 again, but only two sounds are expected.
    for (float x : {10.0f, 15.0f, 20.0f, 15.0f, 10.0f}) {
        runner.transform().setPosition({x, 2, 0});
        e.runFrames(3);
    }
    EXPECT_TRUE(passed(first));
    EXPECT_TRUE(passed(second));
    EXPECT_EQ(timesPlayed(e, kCheckpointClip), 2);
    EXPECT_EQ(respawnPoint(level), &second.object());
}

// The flag, hidden, is held to [minY, maxY]; once passed it rises at 5 units a second and
// stops on maxY.
TEST(Checkpoint, TheFlagRisesToItsTopAndStaysThere) {
    Engine e;
    Level level(e);
    CheckpointControl& checkpoint = addCheckpoint(e, {10, 2, 0}, "Checkpoint", 0, 3);
    Transform& flag = checkpoint.flag->transform();
    flag.setPosition({10, -5, 0});
    e.runFrames(3);
    EXPECT_FLOAT_EQ(flag.position().y, 0) << "held to minY while hidden";
    addToucher(e, "Player", 9, {10, 2, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return passed(checkpoint); }, 5));
    const float y0 = flag.position().y;
    // 18 frames at 60 a second make 0.3 s, a rise of 1.5 from near 0. That stays below the top at
    // 3, so the limit does not cut the measured speed short.
    e.runFrames(18);
    EXPECT_NEAR(flag.position().y - y0, 5 * 18 * kFrame, 1e-3f);
    runFor(e, 1);
    EXPECT_FLOAT_EQ(flag.position().y, 3);
    EXPECT_FLOAT_EQ(flag.position().x, 10);
}

// The goal "Target": the checkpoint sound and a checkpoint reached, but no respawn point;
// the level is won one second later, whatever the player does meanwhile.
TEST(Goal, WinsTheLevelOneSecondLaterAndIsNoRespawnPoint) {
    Engine e;
    Level level(e);
    CheckpointControl& goal = addCheckpoint(e, {5, 1.5f, 0}, "Target");
    SceneObject* start = respawnPoint(level);
    e.runFrames(3);
    level.playerObject().transform().setPosition({5, 1.01f, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return passed(goal); }, 5));
    const float t0 = e.time().time();
    EXPECT_EQ(timesPlayed(e, kCheckpointClip), 1);
    EXPECT_EQ(respawnPoint(level), start);

    level.playerObject().transform().setPosition({-5, 1.01f, 0});  // runs back out
    level.player.Bleed(1);                                         // and gets hurt
    // The half frame keeps float rounding from deciding when the loop ends. At 60 frames a second
    // the player is last checked 59 frames after t0, and the win may fall on either of the next
    // two frames.
    while (e.time().time() < t0 + 1 - 0.5f * kFrame) {
        ASSERT_FALSE(level.player.IsDead()) << "won too early";
        e.runFrame();
    }
    e.runFrame();
    EXPECT_TRUE(level.player.IsDead()) << "frozen by the win";
    EXPECT_TRUE(level.body().isKinematic());
    runFor(e, 0.6f);
    EXPECT_EQ(timesPlayed(e, kWinClip), 1);
    EXPECT_EQ(e.prefs().getInt(levelKey(2), 0), 1) << "the next level is open";
    EXPECT_EQ(respawnPoint(level), start);
}

TEST(CheckpointAlone, NoLevelControllerOrFlagIsNeeded) {
    Engine e;
    // Both objects stay at the origin, so one toucher meets both.
    for (const char* name : {"Checkpoint", "Target"}) {
        SceneObject& c = e.createObject(name);
        c.add<BoxCollider>().setTrigger(true);
        c.add<CheckpointControl>();
    }
    addToucher(e, "Player", 9, {0, 0, 0});
    // Outlasts the goal's one-second delay, so the win also comes due without a level. Getting
    // through it is the whole check.
    runFor(e, 1.5f);
    SUCCEED();
}

}  // namespace
}  // namespace wildhop
