#include <gtest/gtest.h>

#include "items/BlockScene.h"
#include "items/BrickController.h"

namespace wildhop {
namespace {

using namespace testing;

struct BreakCase {
    const char* tag;
    int layer;
    bool trigger;  // a shot overlaps, a body touches
    bool breaks;
};

// The unhurt player's touch from any side breaks it, and so does any shot (also one the hurt
// player fired); the hurt player's touch does not.
TEST(BrickBreak, TouchOrShot) {
    const BreakCase cases[] = {{"Player", 9, false, true},
                               {"Bleed", 10, false, false},
                               {"Bullet", 8, true, true},
                               {"Untagged", 8, false, false}};
    for (const BreakCase& c : cases) {
        for (Vec3 from : {Vec3(10, 3.7f, 0), Vec3(10.7f, 3, 0), Vec3(10, 2.3f, 0)}) {
            SCOPED_TRACE(::testing::Message() << c.tag << " at " << from.x << ", " << from.y);
            Engine e;
            Level level(e);
            BrickController& brick = addBlock<BrickController>(e, {10, 3, 0}, "Brick");
            Ref<SceneObject> ref(brick.object());
            e.runFrame();
            SceneObject& toucher = addToucher(e, c.tag, c.layer, from);
            toucher.get<CircleCollider>()->setTrigger(c.trigger);
            toucher.get<PhysicsBody>()->setKinematic(c.trigger);  // shots move by their transform
            e.runFrames(2);
            EXPECT_EQ(timesPlayed(e, kBrickClip), c.breaks ? 1 : 0);
            EXPECT_EQ(brick.object().get<BoxCollider>()->isTrigger(), c.breaks);
            if (c.breaks) {
                EXPECT_NEAR(brick.transform().position().y, 4, 1e-5f);
                for (SceneObject* f : fragmentsOf(e)) {
                    EXPECT_EQ(f->get<PhysicsBody>()->gravityScale(), 2);
                }
                runFor(e, 0.3f);
                EXPECT_FALSE(ref);
            }
        }
    }
}

// The upper pieces of a brick fly higher than a question block's.
TEST(BrickBreak, UpperPiecesFlyHigherThanABlocks) {
    float highest[2] = {0, 0};
    for (int brick = 0; brick < 2; ++brick) {
        Engine e;
        Level level(e);
        if (brick) {
            addBlock<BrickController>(e, {10, 3, 0}, "Brick");
        } else {
            addBlock<QuestionController>(e, {10, 3, 0}, "Question");
        }
        e.runFrame();
        addToucher(e, "Player", 9, {10, 2.3f, 0});
        SceneObject* upper = fragmentsOf(e)[0];
        for (int i = 0; i < 30; ++i) {
            e.runFrame();
            highest[brick] = std::max(highest[brick], upper->transform().position().y);
        }
    }
    EXPECT_GT(highest[1], highest[0] + 0.5f);
}

// A shot in the brick's last 0.3 s breaks it again: the sound, one more unit up, and the
// fragments thrown once more; fragments that are gone by then are passed over.
TEST(BrickBreak, AShotInItsLastMomentsBreaksItAgainSafely) {
    for (bool fragmentsGone : {false, true}) {
        SCOPED_TRACE(fragmentsGone ? "fragments gone" : "fragments there");
        Engine e;
        Level level(e);
        BrickController& brick = addBlock<BrickController>(e, {10, 3, 0}, "Brick");
        Ref<SceneObject> ref(brick.object());
        e.runFrame();
        addToucher(e, "Player", 9, {10, 2.3f, 0});
        e.runFrames(2);
        ASSERT_EQ(timesPlayed(e, kBrickClip), 1);
        auto fragments = fragmentsOf(e);
        if (fragmentsGone) {
            e.destroy(*e.findByName("ChildQuestions"));
        }
        e.runFrames(3);
        const Vec3 before = fragmentsGone ? Vec3() : fragments[0]->transform().position();
        SceneObject& shot = addToucher(e, "Bullet", 8, brick.transform().position());
        shot.get<CircleCollider>()->setTrigger(true);
        shot.get<PhysicsBody>()->setKinematic(true);
        e.runFrames(2);
        EXPECT_EQ(timesPlayed(e, kBrickClip), 2);
        EXPECT_NEAR(brick.transform().position().y, 5, 1e-5f) << "one more unit up";
        if (!fragmentsGone) {
            e.runFrames(4);
            EXPECT_LT(fragments[0]->transform().position().x, before.x - 0.2f) << "thrown again";
        }
        runFor(e, 0.5f);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
}  // namespace wildhop
