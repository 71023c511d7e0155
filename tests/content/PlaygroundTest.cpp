/*
 * Replays a recorded run through the Playground scene and checks that it used the scene's
 * mechanisms and won. The test prepares the engine, preferences and input script, then hands the
 * opened scene to a helper that steps it frame by frame and gathers what happened into one record.
 * The gathering has to happen during the run, because pickups, bricks and bullets vanish or are
 * reused before it ends. The assertions then compare that record with the preferences the game
 * saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "control/GameController.h"
#include "game/GameComponents.h"
#include "items/BrickController.h"
#include "items/BulletItemControl.h"
#include "items/HearItemController.h"
#include "items/QuestionController.h"
#include "mechanisms/AxeController.h"
#include "mechanisms/BridgeControl.h"
#include "mechanisms/BrigdeController.h"
#include "mechanisms/RamieController.h"
#include "mechanisms/RedBridgeController.h"
#include "mechanisms/RopeChainController.h"
#include "mechanisms/RopeController.h"
#include "mechanisms/SawController.h"
#include "mechanisms/SpringController.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "player/ObjectPooler.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

// One frame runs before the main loop, which counts from 1, so the total is exactly this number.
constexpr int kFrames = 2000;  // as the README's command runs it

/// What the recorded run through the proving ground did, gathered frame by frame.
struct Playthrough {
    int blocksAtStart = 0, blocksLeft = 0;
    int bricksAtStart = 0, bricksLeft = 0;
    bool shotBrickBrokenFromAfar = false;
    // Keyed by address, so a pickup that reports itself collected over several frames counts once;
    // the pointers are only compared, never followed.
    std::set<const void*> ammunitionTaken;
    int shotsFired = 0;
    int heartsTaken = 0;
    bool boot = false, magnet = false, undying = false;
    std::set<std::string> rodeOn;  // behaviours of the platforms the player was a child of
    bool sank = false, thrown = false, ropeHeld = false;
    float furthestX = 0;
    float sawX = 0, axeX = 0, spikesX = 0, ropeEndX = 0;
    bool hurt = false;
};

// Expects the scene to be open and the script attached. It checks with EXPECT and an early return
// because ASSERT macros need a function returning void; a missing player or controller yields a
// record of defaults, which then fails the test's own checks.
Playthrough play(Engine& e) {
    Playthrough p;
    PlayerController* player = e.findFirst<PlayerController>();
    GameController* game = e.findFirst<GameController>();
    EXPECT_NE(player, nullptr);
    if (!player || !game) {
        return p;
    }
    p.blocksAtStart = static_cast<int>(e.findAll<QuestionController>().size());
    p.bricksAtStart = static_cast<int>(e.findAll<BrickController>().size());
    // Held through a Ref because the brick may be destroyed while the loop still asks about it.
    Ref<SceneObject> shotBrick(*e.findByName("ShotBrick"));
    p.sawX = e.findFirst<SawController>()->transform().position().x;
    p.axeX = e.findFirst<AxeController>()->transform().position().x + 2;  // its far end
    p.spikesX = e.findFirst<RamieController>()->transform().position().x;
    RopeController* rope = e.findFirst<RopeController>();
    p.ropeEndX = rope->transform().position().x + 5;
    std::vector<Ref<HearItemController>> hearts;
    for (HearItemController* h : e.findAll<HearItemController>()) {
        hearts.emplace_back(h);
    }
    // Runs parallel to the hearts list: both must grow together, as they share an index.
    std::vector<bool> heartGone(hearts.size(), false);
    e.runFrame();  // the pool fills its bullets on start
    const std::vector<Ref<SceneObject>> bullets = e.findFirst<ObjectPooler>()->pool();
    std::vector<bool> wasActive(bullets.size(), false);
    for (int frame = 1; frame < kFrames; ++frame) {
        const Vec3 at = player->transform().position();
        // Looked at before the frame runs, so brick and player positions belong to the same
        // moment. The box turning into a trigger marks the break; the distance is judged once and
        // the reference dropped, so later frames cannot overwrite the answer. A player 5 units
        // away gives true, one 1.5 units away false.
        if (SceneObject* brick = shotBrick.get(); brick && !brick->isDestroying()) {
            if (brick->get<BoxCollider>()->isTrigger()) {
                p.shotBrickBrokenFromAfar = (brick->transform().position() - at).magnitude() > 2;
                shotBrick = Ref<SceneObject>();
            }
        }
        e.runFrame();
        for (BulletItemControl* b : e.findAll<BulletItemControl>()) {
            if (b->IsCollected()) {
                p.ammunitionTaken.insert(b);
            }
        }
        // Counts a shot only when a pooled bullet goes from inactive to active. One that flies for
        // 40 frames adds 1 on the first and 0 on the rest, and the same bullet counts again if it
        // is reused after going inactive.
        for (size_t i = 0; i < bullets.size(); ++i) {
            const bool active = bullets[i] && bullets[i]->activeSelf();
            p.shotsFired += active && !wasActive[i];
            wasActive[i] = active;
        }
        // A heart goes only when it is taken (one that falls is never destroyed).
        for (size_t i = 0; i < hearts.size(); ++i) {
            // An emptied reference stays empty, so the flag keeps one heart from being counted
            // again on each later frame.
            if (!heartGone[i] && !hearts[i]) {
                ++p.heartsTaken;
                heartGone[i] = true;
            }
        }
        // Hearts that appear during play are missing from the starting list; without this scan
        // their taking would go unnoticed.
        for (HearItemController* h : e.findAll<HearItemController>()) {
            if (std::none_of(hearts.begin(), hearts.end(),
                             [&](const auto& r) { return r.get() == h; })) {
                hearts.emplace_back(h);  // one a block released
                heartGone.push_back(false);
            }
        }
        // Power-up states can end before the run does, so each is latched: once seen true, it
        // stays true in the record.
        p.boot |= player->IsBoot();
        p.magnet |= player->IsMagnet();
        p.undying |= player->IsUnDying();
        // A platform carries the player by becoming its parent, so the parent's behaviours tell
        // what is being ridden. With no parent nothing is recorded, and repeated frames on one
        // platform add nothing to the set.
        if (const Transform* parent = player->transform().parent()) {
            const SceneObject& o = parent->object();
            if (o.get<BridgeControl>())
                p.rodeOn.insert("BridgeControl");
            if (o.get<BrigdeController>())
                p.rodeOn.insert("BrigdeController");
            if (o.get<RedBridgeController>())
                p.rodeOn.insert("RedBridgeController");
            if (o.get<RopeChainController>())
                p.rodeOn.insert("RopeChainController");
        }
        // Looked up afresh each frame and allowed to be absent, so no pointer is kept to a bridge
        // that may go away.
        if (BrigdeController* sink = e.findFirst<BrigdeController>()) {
            p.sank |= sink->IsMove();
        }
        if (e.findFirst<SpringController>()->IsSpring()) {
            p.thrown = true;
        }
        // Either sign is enough: the rope reports something on it, or the box of its line has
        // turned solid.
        p.ropeHeld |=
            rope->IsItemOn() || !e.findByName("RopeLine")->get<BoxCollider>()->isTrigger();
        p.hurt |= player->IsBleed();
        p.furthestX = std::max(p.furthestX, player->transform().position().x);
    }
    p.blocksLeft = static_cast<int>(e.findAll<QuestionController>().size());
    p.bricksLeft = static_cast<int>(e.findAll<BrickController>().size());
    return p;
}

// The proving ground played from its recording: every block burst, both bricks broken (one by
// a shot from afar), ammunition, a heart and each power-up taken, every bridge ridden, the
// spring's throw, the rope crossed, the hazards passed and the goal reached; the saved bullets
// are the ammunition taken less the shots fired.
TEST(Playground, TheRecordedRunUsesEveryMechanismAndWins) {
    ContentLibrary lib(fs::path(WILDHOP_SOURCE_DIR) / "content", gameComponents());
    Engine e;
    // The recording is bound to frame numbers, so the random draws must repeat from run to run.
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    // The win is later read from "Level42", the number after this one.
    e.prefs().setInt("CurrentLevel", 41);
    // Starting from zero makes the saved count depend on this run alone: three taken less one
    // fired leaves 2.
    e.prefs().setInt("Bullet", 0);
    std::string error;
    auto script = ScriptedInput::load(
        (fs::path(WILDHOP_SOURCE_DIR) / "content/playtests/Playground.input").string(), error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Playground"));
    const Playthrough p = play(e);

    EXPECT_EQ(p.blocksAtStart, 4);
    EXPECT_EQ(p.blocksLeft, 0) << "every question block burst";
    EXPECT_EQ(p.bricksAtStart, 2);
    EXPECT_EQ(p.bricksLeft, 0) << "both bricks broken";
    EXPECT_TRUE(p.shotBrickBrokenFromAfar) << "one brick by a shot";
    EXPECT_GE(p.ammunitionTaken.size(), 2u);
    EXPECT_GE(p.shotsFired, 1);
    EXPECT_GE(p.heartsTaken, 1);
    EXPECT_TRUE(p.boot);
    EXPECT_TRUE(p.magnet);
    EXPECT_TRUE(p.undying);
    for (const char* bridge : {"BridgeControl", "BrigdeController", "RedBridgeController"}) {
        EXPECT_TRUE(p.rodeOn.count(bridge)) << "rode on the " << bridge;
    }
    EXPECT_TRUE(p.sank);
    EXPECT_TRUE(p.thrown) << "the spring pad threw the player";
    EXPECT_TRUE(p.ropeHeld) << "the rope held the player";
    // Reaching one unit beyond the spikes' starting position is the proof of passage, so a run
    // that stops at them fails.
    EXPECT_GT(p.furthestX, p.spikesX + 1) << "past the saw, the axe and the spikes";
    EXPECT_FALSE(p.hurt) << "undying through the hazards";
    EXPECT_EQ(e.prefs().getInt("Level42"), 1) << "won";
    // Ties two independent sources together: the count the game saved and the pickups and shots
    // observed frame by frame.
    EXPECT_EQ(e.prefs().getInt("Bullet"),
              static_cast<int>(p.ammunitionTaken.size()) - p.shotsFired);
    // The exact numbers pin this particular recording; the looser bounds above only say that the
    // mechanisms were used, so a new recording may change these two alone.
    EXPECT_EQ(p.ammunitionTaken.size(), 3u) << "two placed and one from the first block";
    EXPECT_EQ(p.shotsFired, 1);
}

}  // namespace
}  // namespace wildhop
