/*
 * Question blocks are burst by touch, made to release their item directly, and made to shorten a
 * mushroom's patrol, each in an engine of its own. The burst tests put a toucher against the block
 * and follow the sound, the block and its fragments over time. The item tests mostly call GenItem
 * without any touch, so that the name and the random draw alone decide the result. The patrol
 * tests likewise call KillMushroom directly and run no frames, and they put bricks through the
 * same cases as question blocks.
 */
#include <gtest/gtest.h>

#include "enemies/MushroomController.h"
#include "items/BlockScene.h"
#include "items/QuestionController.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(QuestionBurst, FourFragmentsWaitAtTheBlockAndFlyApartAtGravityTwo) {
    Engine e;
    Level level(e);
    QuestionController& block = addBlock<QuestionController>(e, {10, 3, 0}, "Question");
    // Both Refs are taken while the block is whole, since its visible part and later the block
    // itself are destroyed during the test.
    Ref<SceneObject> blockRef(block.object());
    Ref<SceneObject> shown(*block.question);
    e.runFrames(10);
    auto fragments = fragmentsOf(e);
    for (SceneObject* f : fragments) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->transform().position(), Vec3(10, 3, 0)) << "waiting at the block";
    }
    addToucher(e, "Player", 9, {10, 2.3f, 0});
    e.runFrames(2);
    EXPECT_EQ(timesPlayed(e, kQuestionClip), 1);
    EXPECT_NEAR(block.transform().position().y, 4, 1e-5f) << "raised by one";
    EXPECT_TRUE(block.object().get<BoxCollider>()->isTrigger());
    EXPECT_FALSE(shown) << "the visible part goes at once";
    for (SceneObject* f : fragments) {
        EXPECT_EQ(f->get<PhysicsBody>()->gravityScale(), 2);
    }
    // Six frames give the pieces time to separate enough to compare, while the block and the
    // fragments still exist.
    e.runFrames(6);
    // Upper pieces (300 up) out-climb the lower ones (150 up); odd ones go left.
    const Vec3 p1 = fragments[0]->transform().position(), p2 = fragments[1]->transform().position(),
               p3 = fragments[2]->transform().position(), p4 = fragments[3]->transform().position();
    EXPECT_LT(p1.x, 10);
    EXPECT_GT(p2.x, 10);
    EXPECT_LT(p3.x, 10);
    EXPECT_GT(p4.x, 10);
    EXPECT_GT(p1.y, p3.y);
    EXPECT_GT(p2.y, p4.y);
    EXPECT_GT(p1.y, 3);
    // The eight frames so far last about 0.13 s, so this brings the time since the toucher came to
    // about 0.38 s: past the block's 0.3 s, well short of the fragments' 1 s. The later 0.75 s
    // makes it about 1.13 s.
    runFor(e, 0.25f);
    EXPECT_FALSE(blockRef) << "the block goes 0.3 s after the burst";
    // The fragments are held as plain pointers, which dangle once the pieces are destroyed, so one
    // is put under a Ref while it still lives.
    Ref<SceneObject> f1(*fragments[0]);
    EXPECT_TRUE(f1);
    runFor(e, 0.75f);
    EXPECT_FALSE(f1) << "the fragments go 1 s after the burst";
}

// Only a solid contact with the unhurt player bursts it: not a shot, not the hurt player.
TEST(QuestionBurst, OnlyTheUnhurtPlayersTouchCounts) {
    struct Case {
        const char* tag;
        int layer;
        bool trigger;
        bool bursts;
    };
    const Case cases[] = {{"Player", 9, false, true},
                          {"Bleed", 10, false, false},
                          {"Bullet", 8, true, false},
                          {"Untagged", 8, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Engine e;
        Level level(e);
        QuestionController& block = addBlock<QuestionController>(e, {10, 3, 0}, "Question");
        e.runFrame();
        // With radius 0.3 the ball's left edge is at x = 10.4, so it overlaps the block's side
        // from the start and needs no movement to make contact.
        SceneObject& toucher = addToucher(e, c.tag, c.layer, {10.7f, 3, 0});  // from the side
        toucher.get<CircleCollider>()->setTrigger(c.trigger);
        toucher.get<PhysicsBody>()->setKinematic(c.trigger);  // shots move by their transform
        e.runFrames(3);
        EXPECT_EQ(timesPlayed(e, kQuestionClip), c.bursts ? 1 : 0);
        EXPECT_EQ(block.object().get<BoxCollider>()->isTrigger(), c.bursts);
    }
}

// Counts objects through their box colliders, so an object without one is not seen. The name must
// match in full, "(Clone)" included.
int countNamed(Engine& e, const std::string& name) {
    int n = 0;
    for (const auto* box : e.findAll<BoxCollider>()) {
        n += box->object().name() == name;
    }
    return n;
}

// The block's name picks the power-up or heart; any other name draws coin or bullet, and the
// draw happens for the named blocks too.
TEST(QuestionItem, TheNameDecidesOrElseAFairDraw) {
    struct Case {
        const char* block;
        const char* released;
    };
    const Case named[] = {{"DestroyQuestion_Boot", "ItemBoot(Clone)"},
                          {"DestroyQuestion_Magnet", "ItemMagnet(Clone)"},
                          {"DestroyQuestion_Heart", "ItemHeart(Clone)"}};
    for (const Case& c : named) {
        SCOPED_TRACE(c.block);
        Engine e;
        Level level(e);
        QuestionController& block = addBlock<QuestionController>(e, {10, 3, 0}, c.block);
        // Reseeding comes after the level and block are built, so draws made during set-up cannot
        // shift the sequence. The second generator with the same seed makes one draw by hand; the
        // two then agree on the next value only if GenItem also drew once.
        e.random().reseed(7);
        Random expected(7);
        expected.range(0, 2);
        block.GenItem();
        EXPECT_EQ(countNamed(e, c.released), 1);
        EXPECT_EQ(countNamed(e, "ItemCoin(Clone)") + countNamed(e, "ItemBullet(Clone)"), 0);
        EXPECT_EQ(e.random().next(), expected.next()) << "one draw made all the same";
    }
    // These totals make sure that the sixteen seeds cover both outcomes; without them the loop
    // could pass having seen only coins or only bullets.
    int coins = 0, bullets = 0;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        Engine e;
        Level level(e);
        QuestionController& block = addBlock<QuestionController>(e, {10, 3, 0}, "Question");
        e.random().reseed(seed);
        // A separate generator with the same seed foretells the draw: 1 means a coin, anything
        // else a bullet.
        const bool coin = Random(seed).range(0, 2) == 1;
        block.GenItem();
        EXPECT_EQ(countNamed(e, "ItemCoin(Clone)"), coin ? 1 : 0) << seed;
        EXPECT_EQ(countNamed(e, "ItemBullet(Clone)"), coin ? 0 : 1) << seed;
        coins += coin;
        bullets += !coin;
    }
    EXPECT_GT(coins, 0);
    EXPECT_GT(bullets, 0);
}

TEST(QuestionItem, TheReleasedItemPopsUpAsATriggerAndFallsBack) {
    Engine e;
    Level level(e);
    QuestionController& block =
        addBlock<QuestionController>(e, {10, 3, 0}, "DestroyQuestion_Heart");
    // No frame runs before the checks below, so the body, its gravity and the trigger box must be
    // in place as soon as GenItem returns.
    block.GenItem();
    SceneObject* item = e.findByName("ItemHeart(Clone)");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->get<PhysicsBody>(), nullptr) << "a body is added";
    EXPECT_EQ(item->get<PhysicsBody>()->gravityScale(), 2);
    EXPECT_TRUE(item->get<BoxCollider>()->isTrigger());
    e.runFrames(3);
    EXPECT_GT(item->transform().position().y, 3) << "popped up";
    runFor(e, 1);
    EXPECT_LT(item->transform().position().y, 3) << "and falls back";
}

// A second touch during the last 0.3 s meets a trigger: no solid contact, nothing released.
TEST(QuestionItem, ASecondTouchWhileItGoesReleasesNothing) {
    Engine e;
    Level level(e);
    addBlock<QuestionController>(e, {10, 3, 0}, "DestroyQuestion_Heart");
    e.runFrame();
    addToucher(e, "Player", 9, {10.7f, 3, 0});
    e.runFrames(3);
    ASSERT_EQ(countNamed(e, "ItemHeart(Clone)"), 1);
    // The burst raises the block by one, from y = 3 to 4, so the second player is put there to
    // overlap it. The three frames that follow end well within the block's last 0.3 s.
    addToucher(e, "Player", 9, {10, 4, 0});
    e.runFrames(3);
    EXPECT_EQ(countNamed(e, "ItemHeart(Clone)"), 1);
    EXPECT_EQ(timesPlayed(e, kQuestionClip), 1);
}

// A mushroom's position and patrol range before the cut, and the range expected after it.
struct CutCase {
    float mushroomX, minX, maxX;
    float expectMin, expectMax;
};

// Block at x = 10: a mushroom left of it (or exactly at it) turns 0.5 before it, one on the
// right likewise; a bound already on the near side stays. Question blocks and bricks alike.
TEST(BlockPatrolCut, TheMushroomTurnsHalfAUnitBeforeTheBlock) {
    // With the mushroom at 5 and a range of 0 to 20, the upper bound drops to 10 - 0.5 = 9.5; from
    // 15 the lower bound rises to 10.5 instead. A bound of 8 is already short of the block and
    // stays. A bound exactly at the block also stays: 10 is kept, not pulled back to 9.5.
    const CutCase cases[] = {{5, 0, 20, 0, 9.5f}, {10, 0, 20, 0, 9.5f}, {15, 0, 20, 10.5f, 20},
                             {5, 0, 8, 0, 8},     {15, 12, 20, 12, 20}, {5, 0, 10, 0, 10},
                             {15, 10, 20, 10, 20}};
    for (bool brick : {false, true}) {
        for (const CutCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << (brick ? "brick " : "block ") << c.mushroomX
                                              << " in [" << c.minX << ", " << c.maxX << "]");
            Engine e;
            SceneObject& m = e.createObject("Mushroom");
            m.transform().setPosition({c.mushroomX, 1, 0});
            auto& mushroom = m.add<MushroomController>();
            mushroom.MinX(c.minX);
            mushroom.MaxX(c.maxX);
            if (brick) {
                auto& b = addBlock<BrickController>(e, {10, 3, 0}, "Brick");
                b.musMonster = &m;
                b.KillMushroom();
            } else {
                auto& q = addBlock<QuestionController>(e, {10, 3, 0}, "Question");
                q.musMonster = &m;
                q.KillMushroom();
            }
            EXPECT_FLOAT_EQ(mushroom.MinX(), c.expectMin);
            EXPECT_FLOAT_EQ(mushroom.MaxX(), c.expectMax);
        }
    }
}

TEST(BlockPatrolCut, NoMushroomNoChange) {
    Engine e;
    auto& q = addBlock<QuestionController>(e, {10, 3, 0}, "Question");
    // The test passes if this call returns, as there is no mushroom whose bounds could be
    // compared.
    q.KillMushroom();  // nothing named: nothing to do, nothing breaks
    SUCCEED();
}

}  // namespace
}  // namespace wildhop
