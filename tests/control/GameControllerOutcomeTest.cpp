/*
 * Plays out how an attempt ends: the fall into the pit, the loss, the offer to continue, the win
 * and the step to the next level. A loss goes straight to the game over menu unless a checkpoint
 * was unlocked. In that case an offer counts down, and paying coins brings the player back a
 * second later. The controller's lost flag, its menus and the prefs hold the outcome, and a spy
 * records when ads are asked for. Most tests note the time of the triggering call and measure the
 * later steps from it.
 */
#include <gtest/gtest.h>

#include "control/LevelScene.h"

namespace wildhop {
namespace {

using namespace testing;

// An empty reference counts as hidden, so callers needn't check for one first.
bool shown(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}

// ---- the pit floor --------------------------------------------------------------------

struct PitCase {
    // The player counts under both tags, "Player" and "Bleed". Anything else lands on the floor as
    // on plain ground.
    const char* name;
    const char* tag;
    bool alreadyLost;
    bool pushedThrough;  // pushed up by 500 and falls through the opened floor
    // False for an attempt that was lost before. The fall then still pushes and opens the floor,
    // but brings no second ad, menu or death sound.
    bool gameOver;       // the attempt is lost by this fall
};

void PrintTo(const PitCase& c, std::ostream* os) {
    *os << c.name;
}

class PitFloor : public ::testing::TestWithParam<PitCase> {};

TEST_P(PitFloor, PushesThePlayerUpOpensAndLosesTheAttemptOnce) {
    const PitCase& c = GetParam();
    Engine e;
    e.setFrameTime(0.02f);  // one physics step a frame
    AdsSpy ads;
    Level level(e);
    // With the ground gone, the pit floor is the only thing to land on.
    level.ground.setActive(false);
    level.playerObject().setTag(c.tag);
    level.game.isGameOver = c.alreadyLost;
    e.runFrame();

    // The player's centre rests 0.5 above this height, so waiting for 0.6 stops just before or at
    // the touch.
    const float floorTop = -9.5f;
    ASSERT_TRUE(runUntil(
        e, [&] { return level.playerObject().transform().position().y < floorTop + 0.6f; }));
    e.runFrames(3);  // the landing step and its contact
    const BoxCollider& floor = *level.game.object().get<BoxCollider>();
    // The floor opens by becoming a trigger, which no longer holds bodies up.
    EXPECT_EQ(floor.isTrigger(), c.pushedThrough);
    if (c.pushedThrough) {
        // The force was added in the contact callback; it shows in the following steps.
        const float vy = level.body().velocity().y;
        // A force of 500 over one step of 0.02 s gives a speed of 10. Three steps of gravity take
        // off about 0.59 and another 0.5 is left as tolerance, so the limit is near 8.9.
        EXPECT_GT(vy, 500 * 0.02f - 3 * 9.81f * 0.02f - 0.5f) << "the push of 500 for one step";
        runFor(e, 3);
        EXPECT_LT(level.playerObject().transform().position().y, floorTop - 1) << "fell through";
    } else {
        runFor(e, 1);
        EXPECT_NEAR(level.playerObject().transform().position().y, floorTop + 0.5f, 0.05f);
    }
    // Gives the game over menu its half second before the outcome is read.
    runFor(e, 1);
    EXPECT_EQ(level.game.isGameOver, c.gameOver || c.alreadyLost);
    EXPECT_EQ(ads.interstitials.size(), c.gameOver ? 1u : 0u);
    EXPECT_EQ(shown(level.game.gameOverMenu), c.gameOver);
    EXPECT_EQ(timesPlayed(e, 5), c.gameOver ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Falls, PitFloor,
                         ::testing::Values(PitCase{"Player", "Player", false, true, true},
                                           PitCase{"HurtPlayer", "Bleed", false, true, true},
                                           PitCase{"AlreadyLost", "Player", true, true, false},
                                           PitCase{"SomethingElse", "Enemy", false, false, false}),
                         [](const auto& info) { return info.param.name; });

// ---- losing without a checkpoint ---------------------------------------------------------

TEST(GameOver, WithoutACheckpointShowsTheGameOverMenuHalfASecondLater) {
    Engine e;
    AdsSpy ads;
    e.prefs().setInt("CurrentLevel", 5);
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    // Taken before the call, so the delays below count from the loss itself.
    const float t0 = e.time().time();
    game.GameOver();
    EXPECT_TRUE(game.isGameOver);
    EXPECT_TRUE(level.player.IsDead());
    EXPECT_TRUE(level.animator().getBool("isBleed"));
    EXPECT_EQ(game.levelInGameOver->text, "World 1-5");
    ASSERT_EQ(ads.interstitials.size(), 1u);
    // The ad is asked for in the same instant as the loss, before the menu appears.
    EXPECT_FLOAT_EQ(ads.interstitials[0], t0);
    EXPECT_FALSE(shown(game.continueMenu));
    ASSERT_TRUE(runUntil(e, [&] { return shown(game.gameOverMenu); }));
    // Waits are checked once a frame, so a step can come up to a frame late. The tolerance allows
    // for that and some rounding.
    EXPECT_NEAR(e.time().time() - t0, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(timesPlayed(e, 5), 1);
    // Longer than a whole continue offer takes, so an offer that started without a checkpoint
    // would show up.
    runFor(e, 12);
    EXPECT_FALSE(shown(game.continueMenu)) << "no continue offer at all";
    EXPECT_EQ(ads.interstitials.size(), 1u);
}

// ---- the continue offer -------------------------------------------------------------------

/// Collects every value the countdown label shows, with the game time it first showed.
struct CountdownWatch {
    std::vector<std::pair<std::string, float>> seen;
    // Adds an entry only when the text differs from the last one, so calling it every frame still
    // gives one entry for each value.
    void look(Engine& e, const Text& t) {
        if (seen.empty() || seen.back().first != t.text) {
            seen.emplace_back(t.text, e.time().time());
        }
    }
};

// The steps follow one another: the menu closes after 10 s, the ad comes at 11 s and the game over
// menu at 11.5 s.
TEST(ContinueOffer, CountsDownFromTenThenTheAdThenGameOver) {
    Engine e;
    AdsSpy ads;
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    game.CheckPointUnlock();
    const float t0 = e.time().time();
    game.GameOver();
    EXPECT_TRUE(shown(game.continueMenu));
    EXPECT_TRUE(ads.interstitials.empty());
    CountdownWatch watch;
    // Looked at before the first frame, so that "10" is noted at the moment the offer opens.
    watch.look(e, *game.continueTime);
    float menuClosed = -1, gameOverShown = -1;
    // Thirteen seconds, to go past the last step and catch a repeated ad or sound.
    for (int i = 0; i < 60 * 13; ++i) {
        e.runFrame();
        watch.look(e, *game.continueTime);
        if (menuClosed < 0 && !shown(game.continueMenu)) {
            menuClosed = e.time().time();
        }
        if (gameOverShown < 0 && shown(game.gameOverMenu)) {
            gameOverShown = e.time().time();
            EXPECT_EQ(timesPlayed(e, 5), 1) << "the death sound with the menu";
        }
    }
    // From 10 down to 0 makes eleven values. Entry k reads 10 − k and appears k seconds after the
    // loss, so entry 3 is "7" at 3 s.
    ASSERT_EQ(watch.seen.size(), 11u);
    for (int k = 0; k <= 10; ++k) {
        EXPECT_EQ(watch.seen[k].first, std::to_string(10 - k));
        EXPECT_NEAR(watch.seen[k].second - t0, static_cast<float>(k), 1.5f * kFrame) << k;
    }
    EXPECT_NEAR(menuClosed - t0, 10, 1.5f * kFrame);
    ASSERT_EQ(ads.interstitials.size(), 1u);
    // The tolerance grows with each step, because every wait in the chain can add its own late
    // frame.
    EXPECT_NEAR(ads.interstitials[0] - t0, 11, 2.5f * kFrame);
    EXPECT_NEAR(gameOverShown - t0, 11.5f, 3.5f * kFrame);
    EXPECT_EQ(timesPlayed(e, 5), 1);
}

struct PayCase {
    const char* name;
    int coins;
    // A faded button (0.3) tells the player that the coins don't suffice.
    float alpha;  // of the pay button when the offer opens
    bool pays;
};

void PrintTo(const PayCase& c, std::ostream* os) {
    *os << c.name;
}

class PayToContinue : public ::testing::TestWithParam<PayCase> {};

// The price is 100, and exactly 100 is enough. With 250 stored, 150 remain.
TEST_P(PayToContinue, NeedsOneHundredStoredCoins) {
    const PayCase& c = GetParam();
    Engine e;
    AdsSpy ads;
    e.prefs().setInt("Coin", c.coins);
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    game.CheckPointUnlock();
    game.GameOver();
    EXPECT_FLOAT_EQ(game.buttonContinue->get<Image>()->color.a, c.alpha);
    EXPECT_EQ(game.buttonContinue->get<Button>()->interactable, c.pays)
        << "short of coins, the pay button reads as switched off";
    // Called directly and not through the button, so the method has to refuse by itself when coins
    // are short. It must then leave both the coins and the menu as they were.
    game.UseCoin();
    EXPECT_EQ(e.log().contains("ok"), c.pays);
    EXPECT_EQ(e.prefs().getInt("Coin"), c.pays ? c.coins - 100 : c.coins);
    EXPECT_EQ(shown(game.continueMenu), !c.pays);
    // The respawn takes a second. Until then the attempt still counts as lost.
    runFor(e, 1.1f);
    EXPECT_EQ(game.isGameOver, !c.pays);
    EXPECT_EQ(level.player.IsDead(), !c.pays);
}

INSTANTIATE_TEST_SUITE_P(Coins, PayToContinue,
                         ::testing::Values(PayCase{"Exactly100", 100, 1.0f, true},
                                           PayCase{"Only99", 99, 0.3f, false},
                                           PayCase{"Plenty", 250, 1.0f, true},
                                           PayCase{"None", 0, 0.3f, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ContinueOffer, RespawnBringsThePlayerBackAtTheCheckpointASecondLater) {
    Engine e;
    e.prefs().setInt("Coin", 100);
    Level level(e);
    SceneObject& hazard = e.createObject("Ramie");
    level.game.ramie = &hazard;
    e.runFrame();
    GameController& game = level.game;
    SceneObject& checkpoint = e.createObject("Checkpoint");
    checkpoint.transform().setPosition({6, 2, 0});
    // The checkpoint's position is where the respawn puts the player, and the hazard is placed in
    // relation to it.
    game.currentCheckpoint = &checkpoint;
    game.CheckPointUnlock();
    game.PlayerBleed();
    game.PlayerBleed();
    game.PlayerBleed();  // the last life: the player dies
    ASSERT_TRUE(level.player.IsDead());
    game.object().get<BoxCollider>()->setTrigger(true);  // as the pit floor leaves it
    game.GameOver();
    game.UseCoin();
    EXPECT_FALSE(game.object().get<BoxCollider>()->isTrigger()) << "the floor closes at once";
    // Checked at 0.9 s and again at 1.1 s, which brackets the one-second delay.
    runFor(e, 0.9f);
    EXPECT_TRUE(game.isGameOver);
    EXPECT_FALSE(shown(game.blood1));
    runFor(e, 0.2f);
    EXPECT_FALSE(game.isGameOver);
    EXPECT_EQ(game.Blood(), 3);
    EXPECT_TRUE(shown(game.blood1) && shown(game.blood2) && shown(game.blood3));
    EXPECT_FALSE(level.player.IsDead());
    EXPECT_EQ(level.playerObject().tag(), "Player");
    // Only x is compared, since the player may already be falling again by now.
    EXPECT_NEAR(level.playerObject().transform().position().x, 6, 0.05f);
    // The hazard ends up one unit to the left of the checkpoint: 6 − 1 = 5, at the same height.
    EXPECT_EQ(hazard.transform().position(), Vec3(5, 2, 0));
    EXPECT_FALSE(level.player.object().get<CircleCollider>()->isTrigger());
}

// The player falls onto the pit floor after a checkpoint, is pushed up, and the continue is
// paid at every moment of that bounce (up, back down, through the opened floor): whatever
// the moment, the floor is solid after the respawn, and the next fall opens a second offer.
TEST(ContinueOffer, APaidContinueAtAnyMomentOfTheBounceLeavesTheFloorSolid) {
    // Frames 0 to 75 at 0.02 s cover 1.5 s, from the landing until well after the bounce. A fresh
    // engine each time keeps one payment from affecting the next.
    for (int payFrame = 0; payFrame <= 75; ++payFrame) {
        SCOPED_TRACE("paid " + std::to_string(payFrame) + " frames after the landing");
        Engine e;
        e.setFrameTime(0.02f);  // one physics step a frame
        e.prefs().setInt("Coin", 1000);
        Level level(e);
        level.ground.setActive(false);    // nothing but the pit floor below
        level.body().setGravityScale(3);  // as in the game: the bounce is over within the second
        e.runFrame();
        GameController& game = level.game;
        game.CheckPointUnlock();
        // A reference to the live collider, so the later check sees its state at that time and not
        // a copy from before the fall.
        const BoxCollider& floor = *game.object().get<BoxCollider>();
        ASSERT_TRUE(runUntil(e, [&] { return game.isGameOver; }));
        ASSERT_TRUE(shown(game.continueMenu));
        // The game runs on during the offer, which is how the payment meets the player at a
        // different point of the bounce each round.
        e.runFrames(payFrame);
        game.UseCoin();
        // The limit of 100 frames is 2 s, twice the respawn's delay.
        ASSERT_TRUE(runUntil(
            e, [&] { return !game.isGameOver; }, 100));
        EXPECT_FALSE(floor.isTrigger()) << "the floor is solid after the respawn";
        // A floor left open would let the player drop through without a new loss, and this wait
        // would run out.
        ASSERT_TRUE(runUntil(
            e, [&] { return game.isGameOver; }, 300))
            << "the next fall ends the attempt again";
        EXPECT_TRUE(shown(game.continueMenu)) << "a second offer";
    }
}

// One countdown serves the whole scene. It isn't started anew by a second loss, and its ticks stay
// in step with the first one.
TEST(ContinueOffer, ASecondOfferInTheSameSceneStartsFromNine) {
    Engine e;
    e.prefs().setInt("Coin", 300);
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    game.CheckPointUnlock();
    const float t0 = e.time().time();
    game.GameOver();
    EXPECT_EQ(game.continueTime->text, "10");
    // The payment comes at 0.5 s and the respawn at 1.5 s, so the tick at 1 s falls between them
    // and lowers the label from 10 to 9.
    runFor(e, 0.5f);
    game.UseCoin();  // the countdown still ticks once during the respawn's second
    runFor(e, 1.2f);
    ASSERT_FALSE(game.isGameOver);
    EXPECT_EQ(game.continueTime->text, "9");
    // The ticks at 2 s and 3 s find no lost attempt and leave the 9 as it is.
    runFor(e, 1.8f);  // t0 + 3.5: between two ticks of the running countdown
    game.GameOver();
    EXPECT_TRUE(shown(game.continueMenu));
    EXPECT_EQ(game.continueTime->text, "9") << "shows 9 on opening";
    ASSERT_TRUE(runUntil(e, [&] { return game.continueTime->text == "8"; }));
    // The next tick is due 4 s after the first loss, only half a second after the second offer
    // opened. A new countdown would have taken a full second.
    EXPECT_NEAR(e.time().time() - t0, 4, 1.5f * kFrame) << "the same countdown, not a new one";
}

TEST(ContinueOffer, AFailedVideoReopensTheOfferWithoutRestartingTheCount) {
    Engine e;
    AdsSpy ads;
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    game.CheckPointUnlock();
    game.GameOver();
    // Ticks at 1 s and 2 s have passed, which makes 8.
    runFor(e, 2.5f);
    EXPECT_EQ(game.continueTime->text, "8");
    game.WatchVideo();
    EXPECT_TRUE(e.log().contains("j"));
    EXPECT_EQ(ads.rewarded.size(), 1u);
    // The attempt is already lost at this point, so the call must only show the menu again.
    // Setting the label back to 10 or starting a second countdown would change the values below.
    game.GameOver();  // what the ad service does when the video fails
    EXPECT_TRUE(shown(game.continueMenu));
    EXPECT_EQ(game.continueTime->text, "8");
    // Exactly one tick fits in here. Two countdowns running together would show 6.
    runFor(e, 1);
    EXPECT_EQ(game.continueTime->text, "7");
    EXPECT_TRUE(ads.interstitials.empty());
}

TEST(ContinueOffer, ThePayButtonTakesOneTapOnlyOnceTheMenuCloses) {
    Engine e;
    // Enough for two payments, so a second charge would go through and leave 50.
    e.prefs().setInt("Coin", 250);
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    Button& pay = *game.buttonContinue->get<Button>();
    pay.onTap.push_back([&] { game.UseCoin(); });
    game.CheckPointUnlock();
    game.GameOver();
    // Queued taps are delivered during the next frame, as taps on the screen are, so both arrive
    // after the offer has opened.
    e.queueUiEvent([&] { pay.tap(); });
    e.queueUiEvent([&] { pay.tap(); });  // a double tap in the same frame
    e.runFrame();
    EXPECT_EQ(e.prefs().getInt("Coin"), 150) << "the first tap closes the menu";
    // A tap one frame later must fail as well, when the menu has been closed for a while.
    e.queueUiEvent([&] { pay.tap(); });
    e.runFrame();
    EXPECT_EQ(e.prefs().getInt("Coin"), 150);
}

// ---- winning ----------------------------------------------------------------------------

struct WinCase {
    const char* name;
    int level;
    int stars;
    const char* title;
};

void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class WinLevel : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinLevel, FreezesThePlayerSavesTheResultAndShowsTheStarsOneByOne) {
    const WinCase& c = GetParam();
    Engine e;
    AdsSpy ads;
    e.prefs().setInt("CurrentLevel", c.level);
    Level level(e);
    e.runFrame();
    GameController& game = level.game;
    // The stars must be collected before the win, which counts and saves them.
    level.data.AddStarInLevel(c.stars);
    const float t0 = e.time().time();
    game.WinGame();
    // The player is taken out of play at once: tagged as hurt, without speed and no longer moved
    // by forces.
    EXPECT_EQ(level.playerObject().tag(), "Bleed");
    EXPECT_TRUE(level.body().isKinematic());
    EXPECT_EQ(level.body().velocity(), Vec2(0, 0));
    EXPECT_TRUE(level.player.IsDead());
    EXPECT_EQ(game.levelInWingame->text, c.title);
    EXPECT_EQ(ads.interstitials.size(), 1u);

    ASSERT_TRUE(runUntil(e, [&] { return shown(game.winGameMenu); }));
    EXPECT_NEAR(e.time().time() - t0, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(timesPlayed(e, 17), 1);
    EXPECT_FALSE(level.audio.music->isPlaying());
    // Winning opens the following level, so level 5 writes "Level6". For the boss the same sum
    // gives "Level0".
    EXPECT_EQ(e.prefs().getInt("Level" + std::to_string(c.level + 1)), 1);
    // A win without stars writes no star entry at all, not a 0.
    EXPECT_EQ(e.prefs().hasKey("StarLevel" + std::to_string(c.level)), c.stars > 0);

    const Ref<SceneObject> stars[] = {game.star1, game.star2, game.star3};
    float buttonsAt = -1;
    std::vector<float> starAt(3, -1);
    // Looks first and runs a frame afterwards, so whatever is visible together with the menu is
    // noted at the right time. The 200 frames are 3.3 s, more than three stars need.
    for (int i = 0; i < 200 && buttonsAt < 0; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (starAt[k] < 0 && shown(stars[k])) {
                starAt[k] = e.time().time();
            }
        }
        if (shown(game.buttonsWin)) {
            buttonsAt = e.time().time();
        } else {
            e.runFrame();
        }
    }
    // The buttons come with the last star. Without stars they appear together with the menu at 0.5
    // s, and with three at 0.5 + 3 × 0.7 = 2.6 s.
    EXPECT_NEAR(buttonsAt - t0, 0.5f + 0.7f * static_cast<float>(c.stars), 2.5f * kFrame);
    for (int k = 0; k < 3; ++k) {
        if (k < c.stars) {
            // The stars follow at 1.2 s, 1.9 s and 2.6 s.
            EXPECT_NEAR(starAt[k] - t0, 0.5f + 0.7f * static_cast<float>(k + 1), 2.5f * kFrame);
        } else {
            EXPECT_LT(starAt[k], 0) << "star " << k + 1 << " stays hidden";
        }
    }
    // The same two effects are played again for each star and moved along, so they end up at the
    // last star shown.
    EXPECT_EQ(game.starwin1->playCount(), static_cast<uint32_t>(c.stars));
    EXPECT_EQ(game.starwin2->playCount(), static_cast<uint32_t>(c.stars));
    if (c.stars > 0) {
        EXPECT_EQ(game.starwin1->transform().position(),
                  stars[c.stars - 1]->transform().position());
    }
}

INSTANTIATE_TEST_SUITE_P(Results, WinLevel,
                         ::testing::Values(WinCase{"NoStar", 5, 0, "World 1-5"},
                                           WinCase{"OneStar", 5, 1, "World 1-5"},
                                           WinCase{"TwoStars", 9, 2, "World 1-9"},
                                           WinCase{"ThreeStars", 15, 3, "World 1-15"},
                                           WinCase{"Boss", -1, 3, "COMPLETED"}),
                         [](const auto& info) { return info.param.name; });

// Pairs the level that was won with the scene that follows and the number stored for it. After
// levels 15, 30 and 45 come the bosses, stored as −1, −2 and −3.
struct NextCase {
    const char* name;
    int level;
    const char* scene;
    int storedLevel;
};

void PrintTo(const NextCase& c, std::ostream* os) {
    *os << c.name;
}

class NextLevel : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevel, StoresTheNumberFiveBulletsAndLoadsTheScene) {
    const NextCase& c = GetParam();
    Engine e;
    // Every target is registered, since an exit to an unknown scene is refused and would store
    // nothing.
    addScenes(e, {"level8", "level15", "level17", "LevelBoss1", "LevelBoss2", "LevelBoss3",
                  "LevelManager", "Here"});
    e.openScene("Here");
    e.prefs().setInt("CurrentLevel", c.level);
    // Fewer than five, so that the refill can be seen.
    e.prefs().setInt("Bullet", 2);
    Level level(e);
    e.runFrame();
    level.game.winGameMenu->setActive(true);
    level.game.buttonsWin->setActive(true);
    level.game.NextLevel();
    EXPECT_FALSE(shown(level.game.winGameMenu) || shown(level.game.buttonsWin));
    EXPECT_EQ(timesPlayed(e, 14), 1);
    // Stored before the scene changes, so the new scene finds its number and bullets in place.
    EXPECT_EQ(e.prefs().getInt("CurrentLevel"), c.storedLevel);
    EXPECT_EQ(e.prefs().getInt("Bullet"), 5);
    // There is no loading overlay in this test, so a single frame is enough for the change.
    e.runFrame();
    EXPECT_TRUE(sameSceneName(e.sceneName(), c.scene)) << e.sceneName();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NextLevel,
    ::testing::Values(
        NextCase{"Level7", 7, "level8", 8}, NextCase{"Level14", 14, "level15", 15},
        NextCase{"Level15", 15, "LevelBoss1", -1}, NextCase{"Level16", 16, "level17", 17},
        NextCase{"Level30", 30, "LevelBoss2", -2}, NextCase{"Level45", 45, "LevelBoss3", -3},
        // A boss level has no next number; its win goes back to the map.
        NextCase{"Boss1", -1, "LevelManager", -1}, NextCase{"Boss3", -3, "LevelManager", -3}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace wildhop
