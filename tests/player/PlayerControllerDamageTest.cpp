/*
 * Drives the player through hurts, death, respawn, power-ups and contacts in a running level, and
 * checks the state that other objects react to: tag, layer, flags, collider and velocity. Effects
 * with a duration are tested just before and just after their end, since they finish on a frame
 * boundary. Direct calls such as Bleed and HasItem start most effects; the contact tests let
 * physics overlaps start them instead.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"
#include "player/PlayerInput.h"

namespace wildhop {
namespace {

using namespace testing;

/// Runs frames until `seconds` of game time have passed since `t0`.
void runTo(Engine& e, float t0, float seconds) {
    // The small margin keeps rounding in the summed time from costing an extra frame.
    while (e.time().time() < t0 + seconds - 1e-4f) {
        e.runFrame();
    }
}

TEST(PlayerDamage, AHurtWithLivesLeftMarksThePlayerForOnePointOneSeconds) {
    Engine e;
    Level level(e);
    runFor(e, 0.5f);
    SceneObject& p = level.playerObject();
    // Taken before the hurt, because the push then moves the player away from where the blood
    // appeared.
    const Vec3 at = p.transform().position();
    const float t0 = e.time().time();
    level.player.Bleed(1);
    EXPECT_EQ(timesPlayed(e, 6), 1);
    EXPECT_EQ(level.player.bloodParticle->playCount(), 1u);
    EXPECT_EQ(level.player.bloodParticle->transform().position(), at + Vec3(0, 0.5f, 0));
    EXPECT_EQ(level.game.Blood(), 2);
    EXPECT_EQ(p.tag(), "Bleed");
    EXPECT_EQ(p.layer(), 10);
    EXPECT_TRUE(level.player.IsBleed());
    EXPECT_TRUE(level.animator().getBool("isBleed"));
    // Two frames of 1/60 s last longer than one 0.02 s physics step, so the push has taken effect:
    // 350 × 0.02 = 7 for a mass of 1.
    e.runFrames(2);
    EXPECT_NEAR(level.body().velocity().x, 7, 0.3f) << "350 × step ÷ mass to the given side";
    EXPECT_GT(level.body().velocity().y, 0.5f) << "and 50 up";

    // A hurt ends in two stages. The bleed flag and its animation stop between 0.38 and 0.45
    // seconds, while the tag and layer last until about 1.1 seconds.
    runTo(e, t0, 0.38f);
    EXPECT_TRUE(level.player.IsBleed());
    runTo(e, t0, 0.45f);
    EXPECT_FALSE(level.player.IsBleed());
    EXPECT_FALSE(level.animator().getBool("isBleed"));
    EXPECT_EQ(p.tag(), "Bleed");
    runTo(e, t0, 1.08f);
    EXPECT_EQ(p.tag(), "Bleed");
    EXPECT_EQ(p.layer(), 10);
    runTo(e, t0, 1.15f);
    EXPECT_EQ(p.tag(), "Player");
    EXPECT_EQ(p.layer(), 9);
}

TEST(PlayerDamage, TheLastLifeDiesInsideTheHurtAndKeepsTheLayer) {
    Engine e;
    Level level(e);
    runFor(e, 0.5f);
    SceneObject& p = level.playerObject();
    // With an argument Blood sets the lives; without one it reads them.
    level.game.Blood(1);
    const float t0 = e.time().time();
    level.player.Bleed(-1);
    EXPECT_TRUE(level.player.IsDead());
    EXPECT_EQ(level.game.Blood(), 0);
    // A hurt that leaves lives moves the player to layer 10; the fatal one leaves it on 9,
    // although the tag still changes.
    EXPECT_EQ(p.layer(), 9);
    EXPECT_EQ(p.tag(), "Bleed");
    EXPECT_TRUE(p.get<CircleCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(level.body().gravityScale(), 3);
    runTo(e, t0, 1.15f);
    EXPECT_EQ(p.tag(), "Player") << "the tag still comes back although the player is dead";
    EXPECT_TRUE(level.player.IsDead());
    // A trigger collider no longer rests on the ground, so gravity pulls the body through.
    EXPECT_LT(p.transform().position().y, 0) << "falls through the ground";
}

TEST(PlayerDamage, NothingHurtsOrBouncesADeadPlayer) {
    Engine e;
    Level level(e);
    runFor(e, 0.5f);
    // Sets only the dead flag. Unlike Die it leaves the collider solid, so the player stays on the
    // ground and a bounce would show in the velocity.
    level.player.IsDead(true);
    level.player.Bleed(1);
    EXPECT_EQ(timesPlayed(e, 6), 0);
    EXPECT_EQ(level.game.Blood(), 3);
    EXPECT_EQ(level.playerObject().tag(), "Player");
    level.player.KillBoss();
    e.runFrames(2);
    EXPECT_NEAR(level.body().velocity().y, 0, 0.05f);
}

TEST(PlayerDamage, AStompBouncesThePlayerUp) {
    Engine e;
    Level level(e);
    runFor(e, 0.5f);
    // Starts with a velocity on both axes, to show that the stomp clears it before the upward
    // force acts in the next step.
    level.body().setVelocity({2, -3});
    level.player.KillBoss();
    EXPECT_EQ(level.body().velocity(), Vec2(0, 0));
    e.runFrames(2);
    EXPECT_NEAR(level.body().velocity().y, 400 * 0.02f, 0.3f);
}

TEST(PlayerDamage, DieDropsThePlayerThroughTheGroundAndRespawnRestoresIt) {
    Engine e;
    Level level(e);
    runFor(e, 0.5f);
    // Remembered first, because Die overwrites the scale with 3 and the respawn must bring back
    // the scene's own value.
    const float sceneGravity = level.body().gravityScale();
    level.player.Die();
    EXPECT_TRUE(level.player.IsDead());
    EXPECT_TRUE(level.player.IsBleed());
    EXPECT_TRUE(level.playerObject().get<CircleCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(level.body().gravityScale(), 3);
    e.runFrames(2);
    EXPECT_GT(level.body().velocity().y, 0) << "a little hop of 300 first";
    runFor(e, 1.5f);
    EXPECT_LT(level.playerObject().transform().position().y, 0);

    // Put out of order by hand, so the checks below prove that the respawn resets the body type
    // and the tag itself.
    level.body().setKinematic(true);
    level.playerObject().setTag("Bleed");
    level.player.PlayerRespawn();
    EXPECT_FALSE(level.player.IsDead());
    EXPECT_FALSE(level.player.IsBleed());
    EXPECT_FALSE(level.playerObject().get<CircleCollider>()->isTrigger());
    EXPECT_FALSE(level.body().isKinematic());
    EXPECT_EQ(level.playerObject().tag(), "Player");
    EXPECT_FALSE(level.animator().getBool("isBleed"));
    EXPECT_FLOAT_EQ(level.body().gravityScale(), sceneGravity) << "the continue falls normally";
    EXPECT_EQ(level.body().velocity(), Vec2(0, 0));
}

struct ItemCase {
    const char* item;
    bool boot, magnet, undying;
};

TEST(PlayerPowerUps, ItemsAreKnownByTheirExactNames) {
    // The boot counts only with the "(Clone)" suffix, invulnerability only without it, and the
    // magnet either way. Case matters too.
    const ItemCase cases[] = {
        {"ItemBoot(Clone)", true, false, false},   {"ItemBoot", false, false, false},
        {"ItemMagnet(Clone)", false, true, false}, {"ItemMagnet", false, true, false},
        {"ItemUnDying", false, false, true},       {"ItemUnDying(Clone)", false, false, false},
        {"itemundying", false, false, false},      {"Coin", false, false, false},
    };
    for (const ItemCase& c : cases) {
        // A new engine for each name, so no power-up carries over to the next case.
        Engine e;
        Level level(e);
        e.runFrame();
        level.player.HasItem(c.item);
        EXPECT_EQ(level.player.IsBoot(), c.boot) << c.item;
        EXPECT_EQ(level.player.IsMagnet(), c.magnet) << c.item;
        EXPECT_EQ(level.player.magnetAnim->activeSelf(), c.magnet) << c.item;
        EXPECT_EQ(level.player.IsUnDying(), c.undying) << c.item;
        EXPECT_EQ(e.log().contains("Undying"), c.undying) << c.item;
    }
}

TEST(PlayerPowerUps, TheMagnetLastsTenSecondsFromEachPickUpTheEarliestEndsIt) {
    Engine e;
    Level level(e);
    e.runFrame();
    const float t0 = e.time().time();
    level.player.HasItem("ItemMagnet");
    runTo(e, t0, 4);
    level.player.HasItem("ItemMagnet(Clone)");
    // The second pick-up alone would last until second 14, but the timer of the first still runs
    // and switches the magnet off at 10.
    runTo(e, t0, 9.95f);
    EXPECT_TRUE(level.player.IsMagnet());
    runTo(e, t0, 10.05f);
    EXPECT_FALSE(level.player.IsMagnet());
    EXPECT_FALSE(level.player.magnetAnim->activeSelf());
}

TEST(PlayerPowerUps, InvulnerabilityFlashesFourHundredStepsThenEnds) {
    Engine e;
    Level level(e);
    e.runFrame();
    SpriteRenderer& sprite = *level.playerObject().get<SpriteRenderer>();
    level.player.HasItem("ItemUnDying");
    std::vector<Color> colours;
    for (int i = 0; i < 10; ++i) {
        e.runFrame();
        // Records a colour only when it differs from the last one, starting from white, so a
        // colour shown for two frames counts once.
        if (!(sprite.color == (colours.empty() ? Color::white() : colours.back()))) {
            colours.push_back(sprite.color);
        }
    }
    // Ten frames at two per colour give five changes: the full cycle of four and the first colour
    // again.
    ASSERT_GE(colours.size(), 5u);
    EXPECT_EQ(colours[0], Color(0, 1, 0, 1));
    EXPECT_EQ(colours[1], Color(0, 0, 1, 1));
    EXPECT_EQ(colours[2], Color(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(colours[3], Color::white());
    EXPECT_EQ(colours[4], Color(0, 1, 0, 1));
    // 400 waits of 0.02 s, each at least one frame: two 1/60 s frames apiece here.
    e.runFrames(785);  // 795 frames in all
    // 400 waits of two frames make 800, so the effect still runs at 795 and is over ten frames
    // later.
    EXPECT_TRUE(level.player.IsUnDying());
    e.runFrames(10);
    EXPECT_FALSE(level.player.IsUnDying());
    EXPECT_EQ(sprite.color, Color::white());
}

TEST(PlayerPowerUps, ABootPickedUpWhileHurtKeepsItsSpeedForItsOwnTenSeconds) {
    // Declared before the engine and so destroyed after it; the attached script outlives the
    // engine that uses it.
    KeyScript keys;
    Engine e;
    keys.attach(e);
    Level level(e);
    level.ground.get<BoxCollider>()->setSize({400, 1});  // room to run for ten seconds
    runFor(e, 0.5f);
    const float t0 = e.time().time();
    level.player.Bleed(1);
    runTo(e, t0, 0.1f);
    // Picked up 0.1 seconds after t0, so the boot must end near 10.1; the checks at 10.05 and 10.2
    // enclose that moment.
    level.player.HasItem("ItemBoot(Clone)");
    keys.down(Key::Right);
    runTo(e, t0, 1.2f);
    EXPECT_EQ(level.playerObject().tag(), "Player") << "the hurt ran its course";
    EXPECT_TRUE(level.player.IsBoot());
    // The end of the hurt, at about 1.1 seconds, must not reset the boot's speed.
    EXPECT_FLOAT_EQ(level.body().velocity().x, 7);
    runTo(e, t0, 10.05f);
    EXPECT_TRUE(level.player.IsBoot());
    runTo(e, t0, 10.2f);
    EXPECT_FALSE(level.player.IsBoot());
    EXPECT_FLOAT_EQ(level.body().velocity().x, 5);
}

TEST(PlayerPowerUps, AfterTheBootTheSpeedIsFiveEvenOnAnAutoRunLevel) {
    Engine e;
    // The last argument makes the player run by itself: no key is pressed, yet the speed is 6.
    Level level(e, {0, 1.01f, 0}, true);
    level.ground.get<BoxCollider>()->setSize({400, 1});
    runFor(e, 0.3f);
    EXPECT_FLOAT_EQ(level.body().velocity().x, 6);
    level.player.HasItem("ItemBoot(Clone)");
    runFor(e, 0.2f);
    EXPECT_FLOAT_EQ(level.body().velocity().x, 7);
    runFor(e, 10);
    // The end of the boot sets 5 and does not bring back the 6 from before.
    EXPECT_FLOAT_EQ(level.body().velocity().x, 5);
}

TEST(PlayerPowerUps, TheBootLeavesTheJumpAlone) {
    KeyScript keys;
    Engine e;
    keys.attach(e);
    Level level(e);
    runFor(e, 0.5f);
    level.player.HasItem("ItemBoot(Clone)");
    keys.down(Key::Up);
    e.runFrame();
    // The boot raises the running speed to 7 but leaves the take-off speed at 13.
    EXPECT_FLOAT_EQ(level.body().velocity().y, 13);
}

// ---- contacts -------------------------------------------------------------------------

TEST(PlayerContacts, DeadlyHazardsKillUnlessInvulnerable) {
    for (bool undying : {false, true}) {
        Engine e;
        Level level(e, {0, 3, 0});
        SceneObject& hazard = addGround(e, {0, 1.2f}, {2, 0.4f}, "Saw");
        hazard.setTag("Ramie");
        if (undying) {
            // Given before the fall starts, so it is active when the player lands on the hazard.
            level.player.HasItem("ItemUnDying");
        }
        runFor(e, 1);
        EXPECT_EQ(level.player.IsDead(), !undying) << undying;
    }
}

TEST(PlayerContacts, AGameOverZoneLosesTheAttemptOnlyOnce) {
    Engine e;
    AdsSpy ads;
    Level level(e, {0, 3, 0});
    // Without the ground the player falls freely into the zones below.
    level.ground.setActive(false);
    SceneObject& zone = addGround(e, {0, -3}, {4, 1}, "Zone1");
    zone.setTag("Game Over");
    // A trigger reports the overlap without stopping the fall, so the second zone is reached as
    // well.
    zone.get<BoxCollider>()->setTrigger(true);
    SceneObject& deeper = addGround(e, {0, -6}, {4, 1}, "Zone2");
    deeper.setTag("Game Over");
    deeper.get<BoxCollider>()->setTrigger(true);
    float lowest = 0;
    for (int i = 0; i < 90; ++i) {
        e.runFrame();
        // Keeps the deepest point, so a later move upwards could not hide that both zones were
        // crossed.
        lowest = std::min(lowest, level.playerObject().transform().position().y);
    }
    // The lower zone is centred on -6 and 1 high, so its underside is at -6.5.
    EXPECT_LT(lowest, -6.5f) << "through both zones";
    runFor(e, 1);
    EXPECT_TRUE(level.game.isGameOver);
    EXPECT_EQ(ads.interstitials.size(), 1u);
    EXPECT_EQ(timesPlayed(e, 5), 1);
}

TEST(PlayerContacts, AChickenEggHurtsEvenWhileHurtAndBreaks) {
    Engine e;
    Level level(e);
    runFor(e, 0.3f);
    // Costs one of three lives and starts the hurt; the egg must still take another, leaving 1.
    level.player.Bleed(1);
    e.runFrame();
    SceneObject& egg = e.createObject("Egg");
    egg.setTag("ChickenBullet");
    egg.transform().setPosition(level.playerObject().transform().position());
    auto& shape = egg.add<CircleCollider>();
    shape.setRadius(0.2f);
    shape.setTrigger(true);
    // A Ref turns empty once its object is destroyed, so the check below never touches a dead egg.
    Ref<SceneObject> eggRef(egg);
    e.runFrames(3);
    EXPECT_EQ(level.game.Blood(), 1);
    EXPECT_FALSE(eggRef);
}

TEST(PlayerContacts, ABridgeCarriesThePlayerWhileItOverlaps) {
    Engine e;
    Level level(e);
    SceneObject& bridge = e.createObject("Bridge");
    bridge.setTag("Bridge");
    bridge.transform().setPosition({0, 0.6f, 0});
    auto& zone = bridge.add<BoxCollider>();
    zone.setSize({3, 0.6f});
    zone.setTrigger(true);
    runFor(e, 0.2f);
    // The overlap makes the bridge the player's parent, so the player moves along with it.
    ASSERT_EQ(level.playerObject().transform().parent(), &bridge.transform());
    const Vec3 before = level.playerObject().transform().position();
    EXPECT_NEAR(before.y, 1.0f, 0.05f) << "keeps its world position";
    level.player.MoveRightDown();
    // The zone reaches 1.5 to each side, and a second of running takes the player beyond it, which
    // must undo the parenting.
    runFor(e, 1);
    EXPECT_EQ(level.playerObject().transform().parent(), nullptr) << "ran off the bridge";
}

}  // namespace
}  // namespace wildhop
