/*
 * Plays a small level frame by frame and checks the player's moves, shots and behaviour under
 * pause through body velocity, sound counts, animator values, saved bullets and the bullet pool.
 * Input arrives in two ways: KeyScript queues key changes that take effect only when the next
 * frame runs, while the buttons are direct calls on the player, such as Jump or MoveRightDown.
 * Where a check stands before or after a runFrame therefore matters, since it tells an immediate
 * effect from one that waits for a frame. Tests that need a grounded player build on Standing;
 * those about the air, walls, auto-run or the first frame build the Level themselves.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;

// Turning is a rotation about y, so exactly zero means facing right and any other value counts as
// left.
bool facesLeft(const PlayerController& p) {
    return p.transform().rotation().y != 0;
}

/// A level whose player stands on the floor after half a second.
struct Standing {
    explicit Standing(Engine& e, Vec3 at = {0, 1.01f, 0}, bool autoRun = false)
        : level(e, at, autoRun) {
        keys.attach(e);
        runFor(e, 0.5f);
    }
    KeyScript keys;
    Level level;
};

// The two blocks separate the routes: a key jump has its speed by the end of the frame that reads
// the key, while a grounded Jump() call leaves the body still until the next frame. Its sound does
// not wait, because the call itself plays it.
TEST(PlayerMovement, TheUpKeyJumpsInItsOwnFrameTheButtonInTheNext) {
    {
        Engine e;
        Standing s(e);
        ASSERT_TRUE(s.level.player.isGround1);
        s.keys.down(Key::Up);
        e.runFrame();
        EXPECT_FLOAT_EQ(s.level.body().velocity().y, 13);
        EXPECT_EQ(timesPlayed(e, 2), 1);
        EXPECT_TRUE(s.level.player.IsActive());
    }
    {
        Engine e;
        Standing s(e);
        s.level.player.Jump();
        EXPECT_NEAR(s.level.body().velocity().y, 0, 0.05f) << "not yet";
        EXPECT_EQ(timesPlayed(e, 2), 1) << "the air jump is still armed, so it sounds";
        e.runFrame();
        EXPECT_FLOAT_EQ(s.level.body().velocity().y, 13);
    }
}

// Jump speeds go 13 from the ground, 12 in the air, then nothing until landing. The sound count
// tells key and button apart: a third key press raises it from 2 to 3, a third button call leaves
// it at 3.
TEST(PlayerMovement, OneAirJumpOneUnitWeakerThenOnlyTheKeySounds) {
    Engine e;
    Standing s(e);
    PhysicsBody& body = s.level.body();
    s.keys.down(Key::Up);
    e.runFrame();
    // The key has to go up first, so that the next down is a new press and not the same one still
    // held.
    s.keys.up(Key::Up);
    runFor(e, 0.2f);
    ASSERT_FALSE(s.level.player.isGround1);
    s.keys.down(Key::Up);
    e.runFrame();
    EXPECT_FLOAT_EQ(body.velocity().y, 12) << "the air jump";
    s.keys.up(Key::Up);
    e.runFrame();
    EXPECT_EQ(timesPlayed(e, 2), 2);

    // Taken one frame after the air jump, so the body is still rising at a little under 12.
    // Another jump of 12 would lift the speed above this value, which the checks below would
    // catch.
    const float falling = body.velocity().y;
    s.keys.down(Key::Up);
    e.runFrame();
    EXPECT_EQ(timesPlayed(e, 2), 3) << "the key sounds with no jump left";
    EXPECT_LE(body.velocity().y, falling);
    s.level.player.Jump();
    EXPECT_EQ(timesPlayed(e, 2), 3) << "the button does not";
    e.runFrame();
    EXPECT_LT(body.velocity().y, falling);

    ASSERT_TRUE(runUntil(e, [&] { return s.level.player.isGround1; }));
    // The extra frame gives the landing time to re-arm the air jump before the button asks for it.
    e.runFrame();
    s.level.player.Jump();
    EXPECT_EQ(timesPlayed(e, 2), 4) << "landing re-arms the air jump";
}

// One start position with or without a wall, and the upward speed expected from a jump there.
struct ClingCase {
    const char* name;
    Vec3 player;
    bool wall;
    float jump;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ClingCase& c, std::ostream* os) {
    *os << c.name;
}

class WallCling : public ::testing::TestWithParam<ClingCase> {};

// A start height above 2 stands for "in the air" throughout: y = 5 beside a wall clings and jumps
// at 14, while y = 1.01 beside the same wall is grounded, does not cling and jumps at the usual
// 13.
TEST_P(WallCling, AJumpFromTheWallIsStrongerButNeverOnAGroundedFrame) {
    const ClingCase& c = GetParam();
    KeyScript keys;
    Engine e;
    keys.attach(e);
    Level level(e, c.player);
    if (c.wall) {
        addGround(e, {1.0f, 5}, {1, 10}, "Wall");  // its face at x = 0.5 touches the player
    }
    // Without gravity the player stays at y = 5 for the 0.3 s below; with it, the fall would spoil
    // the wall case.
    level.body().setGravityScale(c.player.y > 2 ? 0 : 1);  // hangs at the wall in the air
    runFor(e, 0.3f);
    EXPECT_EQ(level.player.isCling, c.wall && c.player.y > 2);
    keys.down(Key::Up);
    e.runFrame();
    EXPECT_FLOAT_EQ(level.body().velocity().y, c.jump);
}

// The lambda makes each case name part of the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Walls, WallCling,
                         ::testing::Values(ClingCase{"Floor", {0, 1.01f, 0}, false, 13},
                                           ClingCase{"WallInTheAir", {0, 5, 0}, true, 14},
                                           ClingCase{
                                               "WallBesideTheFloor", {0, 1.01f, 0}, true, 13}),
                         [](const auto& info) { return info.param.name; });

TEST(PlayerMovement, AWallTouchRestoresTheAirJump) {
    Engine e;
    Level level(e, {0, 5, 0});
    level.body().setGravityScale(0);
    e.runFrame();
    // In the air the call sets the speed at once, so 12 can be read with no frame in between,
    // unlike a jump from the ground.
    level.player.Jump();
    EXPECT_FLOAT_EQ(level.body().velocity().y, 12);
    // Cleared so that a second jump without effect leaves exactly 0 instead of the old 12.
    level.body().setVelocity({0, 0});
    level.player.Jump();
    EXPECT_FLOAT_EQ(level.body().velocity().y, 0) << "spent";
    EXPECT_EQ(timesPlayed(e, 2), 1);

    SceneObject& wall = addGround(e, {1.0f, 5}, {1, 10}, "Wall");
    e.runFrames(2);
    EXPECT_TRUE(level.player.isCling);
    // The wall goes before the next jump, so that the result is an air jump at 12 and not a wall
    // jump at 14. Only the earlier touch can have re-armed it, as the player never reached the
    // ground.
    e.destroy(wall);
    e.runFrames(2);
    EXPECT_FALSE(level.player.isCling);
    level.player.Jump();
    EXPECT_EQ(timesPlayed(e, 2), 2);
    EXPECT_FLOAT_EQ(level.body().velocity().y, 12) << "armed again by the wall";
}

struct AutoRunCase {
    const char* name;
    bool button;
};

void PrintTo(const AutoRunCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoRun : public ::testing::TestWithParam<AutoRunCase> {};

// Auto-run moves at 6, against 5 for a held direction. One press and release of right ends it for
// good, whether by key or by button.
TEST_P(AutoRun, RunsRightAtSixUntilRightIsPressedAndReleased) {
    KeyScript keys;
    Engine e;
    keys.attach(e);
    Level level(e, {0, 1.01f, 0}, true);
    e.runFrame();
    EXPECT_FLOAT_EQ(level.body().velocity().x, 6) << "from the first frame";
    runFor(e, 0.5f);
    EXPECT_FLOAT_EQ(level.body().velocity().x, 6);
    if (GetParam().button) {
        level.player.MoveRightDown();
        // Press and release need a frame between them, or play would never see the direction held.
        e.runFrame();
        level.player.MoveRightUp();
    } else {
        keys.down(Key::Right);
        e.runFrame();
        keys.up(Key::Right);
    }
    e.runFrame();
    // Just longer than the 0.1 s a released direction takes to stop.
    runFor(e, 0.12f);
    EXPECT_FLOAT_EQ(level.body().velocity().x, 0);
    runFor(e, 1);
    EXPECT_NEAR(level.body().velocity().x, 0, 1e-4f) << "the run is over";
}

INSTANTIATE_TEST_SUITE_P(Controls, AutoRun,
                         ::testing::Values(AutoRunCase{"Key", false}, AutoRunCase{"Button", true}),
                         [](const auto& info) { return info.param.name; });

// Left turns the player but does not touch the auto-run, so facing and velocity disagree here on
// purpose.
TEST(PlayerMovement, HoldingLeftOnAnAutoRunLevelFacesLeftWhileRunningRight) {
    KeyScript keys;
    Engine e;
    keys.attach(e);
    Level level(e, {0, 1.01f, 0}, true);
    runFor(e, 0.3f);
    keys.down(Key::Left);
    runFor(e, 0.5f);
    EXPECT_TRUE(facesLeft(level.player));
    EXPECT_FLOAT_EQ(level.body().velocity().x, 6);
}

TEST(PlayerMovement, ReleasingADirectionStopsOneTenthOfASecondLater) {
    Engine e;
    Standing s(e);
    s.keys.down(Key::Left);
    runFor(e, 0.5f);
    EXPECT_FLOAT_EQ(s.level.body().velocity().x, -5);
    EXPECT_TRUE(facesLeft(s.level.player));
    s.keys.up(Key::Left);
    e.runFrame();
    // IsActive ends with the release itself, while the body is still sliding.
    EXPECT_FALSE(s.level.player.IsActive());
    runFor(e, 0.05f);
    EXPECT_LT(s.level.body().velocity().x, -4) << "still sliding";
    runFor(e, 0.07f);
    EXPECT_FLOAT_EQ(s.level.body().velocity().x, 0);

    s.level.player.MoveRightDown();
    e.runFrame();
    EXPECT_FLOAT_EQ(s.level.body().velocity().x, 5);
    EXPECT_FALSE(facesLeft(s.level.player));
}

TEST(PlayerMovement, LandingDustPlaysOnTheFirstFrameAndOnLanding) {
    Engine e;
    KeyScript keys;
    keys.attach(e);
    // Standing is not used, because its half second of settling would hide the dust of the first
    // frame.
    Level level(e);
    ParticleEffect& dust = *level.player.movingPlatform;
    e.runFrame();
    EXPECT_EQ(dust.playCount(), 1u) << "the flag starts set";
    runFor(e, 1);
    EXPECT_EQ(dust.playCount(), 1u) << "standing raises no dust";
    // Running during the jump moves the landing spot away from the start, so the position check
    // proves that the dust follows the player.
    level.player.MoveRightDown();
    keys.down(Key::Up);
    e.runFrame();
    keys.up(Key::Up);
    // Leaving the ground is awaited first; otherwise the wait for landing could succeed at once on
    // the old ground contact.
    ASSERT_TRUE(runUntil(e, [&] { return !level.player.isGround1; }));
    ASSERT_TRUE(runUntil(e, [&] { return level.player.isGround1; }));
    EXPECT_EQ(dust.playCount(), 2u) << "the landing frame";
    EXPECT_LT(
        Vec3::distance(dust.transform().position(), level.playerObject().transform().position()),
        1e-4f);
    runFor(e, 0.5f);
    EXPECT_GT(dust.playCount(), 2u) << "and again as the flight's last routines fire";
    EXPECT_LE(dust.playCount(), 9u) << "only until the flight's last routines have fired";
}

TEST(PlayerMovement, RunningDoesNotOverrideTheKnockBackWhileHurt) {
    Engine e;
    Standing s(e);
    s.keys.down(Key::Right);
    runFor(e, 0.3f);
    ASSERT_FLOAT_EQ(s.level.body().velocity().x, 5);
    s.level.player.Bleed(-1);
    e.runFrames(2);
    // The run's speed must be dropped before the push: 7 merely taken from 5 would leave -2, which
    // fails this check.
    EXPECT_LT(s.level.body().velocity().x, -5) << "thrown back by 350 / mass × step = 7";
    runFor(e, 0.3f);
    EXPECT_LT(s.level.body().velocity().x, 0);
    // Right has been held all along, so the run comes back without a new press once the hurt time
    // is over.
    runFor(e, 0.15f);
    EXPECT_FLOAT_EQ(s.level.body().velocity().x, 5) << "running again 0.4 s after the hurt";
}

// Death blocks the keys entirely, sound and turn included. The buttons still turn the player but
// give neither run nor jump.
TEST(PlayerMovement, ADeadPlayerIgnoresKeysButTheButtonsStillTurnIt) {
    Engine e;
    Standing s(e);
    s.level.player.IsDead(true);
    s.keys.down(Key::Left);
    s.keys.down(Key::Up);
    e.runFrame();
    EXPECT_EQ(timesPlayed(e, 2), 0);
    EXPECT_FALSE(facesLeft(s.level.player));
    s.level.player.MoveLeftDown();
    s.level.player.Jump();
    e.runFrame();
    EXPECT_TRUE(facesLeft(s.level.player));
    EXPECT_NEAR(s.level.body().velocity().x, 0, 0.05f);
    EXPECT_LT(s.level.body().velocity().y, 1);
    // The Jump() call made while dead must be forgotten, not kept for the first living frame. The
    // up key is still held here, which is no new press.
    s.level.player.IsDead(false);
    e.runFrame();
    EXPECT_LT(s.level.body().velocity().y, 1) << "a jump pressed while dead does not fire later";
}

// The isJump flag is true on the ground and false in flight, the reverse of what its name
// suggests.
TEST(PlayerMovement, TheAnimatorFollowsGroundWallAndSpeed) {
    Engine e;
    Standing s(e);
    Animator& a = s.level.animator();
    EXPECT_TRUE(a.getBool("isJump")) << "grounded";
    EXPECT_FALSE(a.getBool("isCling"));
    s.level.player.MoveLeftDown();
    e.runFrames(2);
    // Moving left gives a velocity of -5, so the animator receives its size without the sign.
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 5);
    s.level.player.Jump();
    e.runFrame();
    runFor(e, 0.2f);
    EXPECT_FALSE(a.getBool("isJump"));
}

// ---- shots ------------------------------------------------------------------------------

std::vector<SceneObject*> bulletsInFlight(const ObjectPooler& pool) {
    std::vector<SceneObject*> out;
    for (const auto& b : pool.pool()) {
        // Slots may be null, and inactive bullets wait in the pool for reuse; neither is in
        // flight.
        if (b && b->activeSelf()) {
            out.push_back(b.get());
        }
    }
    return out;
}

// Fire does its work inside the call, so stock, label, sound, pose and bullet are all checked
// before any frame runs. With no stock left, sound and pose still happen, but no bullet leaves and
// the count stays at 0 instead of going negative.
TEST(PlayerShot, TheLastBulletFliesAndThenTheStockIsEmpty) {
    Engine e;
    e.prefs().setInt("Bullet", 1);
    Standing s(e);
    PlayerController& player = s.level.player;
    player.Fire();
    EXPECT_EQ(e.prefs().getInt("Bullet"), 0);
    EXPECT_EQ(s.level.data.txtBullet->text, "0");
    EXPECT_EQ(timesPlayed(e, 3), 1);
    EXPECT_TRUE(s.level.animator().getBool("isFire"));
    EXPECT_TRUE(player.IsActive());
    auto flying = bulletsInFlight(s.level.pool);
    ASSERT_EQ(flying.size(), 1u);
    // No frame has passed since the shot, so the bullet is still at its starting point, half a
    // unit above the player's position.
    EXPECT_EQ(flying[0]->transform().position(),
              s.level.playerObject().transform().position() + Vec3(0, 0.5f, 0));
    runFor(e, 0.25f);
    EXPECT_FALSE(s.level.animator().getBool("isFire")) << "the pose lasts 0.2 s";

    player.Fire();
    EXPECT_EQ(timesPlayed(e, 3), 2) << "an empty stock still sounds";
    EXPECT_TRUE(s.level.animator().getBool("isFire"));
    EXPECT_EQ(e.prefs().getInt("Bullet"), 0);
    EXPECT_EQ(bulletsInFlight(s.level.pool).size(), 1u);
}

TEST(PlayerShot, SpaceFiresInItsOwnFrame) {
    Engine e;
    e.prefs().setInt("Bullet", 3);
    Standing s(e);
    s.keys.down(Key::Space);
    e.runFrame();
    EXPECT_EQ(e.prefs().getInt("Bullet"), 2);
    EXPECT_EQ(bulletsInFlight(s.level.pool).size(), 1u);
}

// The pool starts with 5 bullets and reuses inactive ones. The sixth shot finds all five in
// flight, so one more is added; the stock goes from 10 to 4.
TEST(PlayerShot, SixQuickShotsGrowThePoolToSix) {
    Engine e;
    e.prefs().setInt("Bullet", 10);
    Standing s(e);
    EXPECT_EQ(s.level.pool.pool().size(), 5u);
    for (int i = 0; i < 6; ++i) {
        s.level.player.Fire();
        e.runFrame();
    }
    EXPECT_EQ(s.level.pool.pool().size(), 6u);
    EXPECT_EQ(bulletsInFlight(s.level.pool).size(), 6u);
    EXPECT_EQ(e.prefs().getInt("Bullet"), 4);
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

using namespace testing;

// Keys and buttons used while the game is paused leave play as it was: no turn, no run, no
// jump or shot waiting for the resume. A key let go during the pause is not left held.
TEST(PlayerPaused, InputDuringAPauseHasNoEffectOnPlay) {
    Engine e;
    e.prefs().setInt("Bullet", 3);
    Standing s(e);
    PlayerController& player = s.level.player;
    const Vec3 start = s.level.playerObject().transform().position();
    s.level.game.Pause();
    e.runFrame();

    // Frames still run and read input during a pause, so these keys do reach the engine and must
    // be ignored by play.
    s.keys.down(Key::Left);
    e.runFrame();
    EXPECT_FALSE(facesLeft(player)) << "left does not turn the player";
    s.keys.up(Key::Left);
    s.keys.down(Key::Up);
    e.runFrame();
    s.keys.up(Key::Up);
    s.keys.down(Key::Space);
    e.runFrame();
    s.keys.up(Key::Space);
    player.MoveLeftDown();
    player.Jump();
    player.Fire();
    player.MoveLeftUp();
    e.runFrames(10);
    EXPECT_EQ(e.prefs().getInt("Bullet"), 3) << "no shot";
    EXPECT_EQ(timesPlayed(e, 2), 0) << "no jump sound";

    s.level.game.Resume();
    // Long enough for a stored jump or run to show as a change of position.
    runFor(e, 0.5f);
    const Vec3 now = s.level.playerObject().transform().position();
    EXPECT_NEAR(now.x, start.x, 0.01f) << "no run";
    EXPECT_NEAR(now.y, start.y, 0.01f) << "no jump on resume";
    EXPECT_FALSE(facesLeft(player));
    EXPECT_EQ(e.prefs().getInt("Bullet"), 3);
    EXPECT_TRUE(bulletsInFlight(s.level.pool).empty());
}

// The release is read while time stands still, yet the stop must still happen: 0.3 s after the
// resume covers the usual 0.1 s delay.
TEST(PlayerPaused, AKeyLetGoDuringThePauseStopsTheRunAfterTheResume) {
    Engine e;
    Standing s(e);
    s.keys.down(Key::Right);
    runFor(e, 0.3f);
    ASSERT_FLOAT_EQ(s.level.body().velocity().x, 5);
    s.level.game.Pause();
    e.runFrame();
    s.keys.up(Key::Right);
    e.runFrames(5);
    s.level.game.Resume();
    runFor(e, 0.3f);
    EXPECT_FLOAT_EQ(s.level.body().velocity().x, 0) << "the run stops as after any release";
}

TEST(PlayerPaused, TheBackKeyWhilePausedPausesAgain) {
    Engine e;
    Standing s(e);
    s.level.game.Pause();
    e.runFrame();
    // Counted after the first pause, so only the sound caused by the back key is measured.
    const int clicks = timesPlayed(e, 14);
    s.keys.down(Key::Back);
    e.runFrame();
    EXPECT_EQ(e.time().timeScale(), 0.0f);
    EXPECT_TRUE(s.level.game.pauseMenu->activeSelf());
    EXPECT_EQ(timesPlayed(e, 14), clicks + 1) << "the click of a second pause";
}

}  // namespace
}  // namespace wildhop

namespace wildhop {
namespace {

using namespace testing;

// A shot tried with an empty stock makes the bullet count blink, then it looks as before; a
// shot that flies does not blink it.
TEST(PlayerShot, FiringWithNoBulletsBlinksTheBulletCount) {
    for (int stock : {0, 2}) {
        SCOPED_TRACE(std::to_string(stock) + " bullets");
        Engine e;
        e.prefs().setInt("Bullet", stock);
        Standing s(e);
        Text& count = *s.level.data.txtBullet;
        // A copy, while count refers to the live label whose colour changes during the blink.
        const Color own = count.color;
        s.level.player.Fire();
        std::vector<Color> seen;
        for (int i = 0; i < 60; ++i) {
            e.runFrame();
            // Only changes are stored, so a colour held for several frames counts once. Own, red,
            // own, red, own gives five entries and four changes, which is two blinks.
            if (seen.empty() || !(seen.back() == count.color)) {
                seen.push_back(count.color);
            }
        }
        const size_t changes = seen.size() - 1;
        if (stock == 0) {
            EXPECT_GE(changes, 4u) << "at least two blinks";
        } else {
            EXPECT_EQ(changes, 0u);
        }
        EXPECT_TRUE(count.color == own) << "back to its own colour";
        // Starting from 2 bullets, the first shot above left 1, this one takes the last and the
        // next finds none, so both stocks end in a blink. A shot during a blink must not take the
        // blink colour for the label's own.
        s.level.player.Fire();
        s.level.player.Fire();  // quick presses do not leave it red
        runFor(e, 1);
        EXPECT_TRUE(count.color == own);
    }
}

}  // namespace
}  // namespace wildhop
