#include <gtest/gtest.h>

#include <algorithm>

#include "items/ItemScene.h"

namespace wildhop {
namespace {

using namespace testing;

/// The star's angle about z, in degrees from `start`, within (−180, 180].
float angleFrom(const StarItemController& star, float start) {
    float a = star.transform().rotation().eulerAngles().z - start;
    while (a > 180) {
        a -= 360;
    }
    while (a <= -180) {
        a += 360;
    }
    return a;
}

// 30 degrees per second: 9 degrees out in the first 0.3 s, then 18 degrees back and forth
// every 0.6 s. A turn at the end of a swing may come one frame (half a degree) late.
TEST(StarRocking, SwingsNineDegreesToEitherSideOfWhereItStood) {
    Engine e;
    Level level(e);
    constexpr float kStart = 40;
    StarItemController& star = addStar(e, {10, 3, 0});
    star.transform().setRotation(Quat::euler(0, 0, kStart));
    constexpr float kFrameStep = 30 * kFrame;

    e.runFrames(18);
    EXPECT_NEAR(angleFrom(star, kStart), 9, kFrameStep + 1e-3f);
    float lowest = 0, highest = 0;
    int reversals = 0;
    float last = angleFrom(star, kStart), lastStep = 1;
    for (int i = 0; i < 180; ++i) {
        e.runFrame();
        const float a = angleFrom(star, kStart);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        const float step = a - last;
        reversals += (step > 0) != (lastStep > 0);
        last = a;
        lastStep = step;
    }
    EXPECT_NEAR(highest, 9, kFrameStep + 1e-3f);
    EXPECT_NEAR(lowest, -9, kFrameStep + 1e-3f);
    EXPECT_EQ(reversals, 5) << "a swing every 0.6 s over 3 s";
}

struct StarTakeCase {
    const char* tag;
    bool taken;
};

TEST(StarTake, TakenByThePlayerHurtOrNotAndPutAway) {
    const StarTakeCase cases[] = {{"Player", true}, {"Bleed", true}, {"Untagged", false}};
    for (const StarTakeCase& c : cases) {
        SCOPED_TRACE(c.tag);
        Engine e;
        Level level(e);
        StarItemController& star = addStar(e, {10, 3, 0});
        Ref<SceneObject> ref(star.object());
        e.runFrames(5);
        const Vec3 at = star.transform().position();
        addToucher(e, c.tag, c.taken ? 9 : 8, at);
        e.runFrames(3);
        EXPECT_EQ(level.data._StarInLevel(), c.taken ? 1 : 0);
        EXPECT_EQ(timesPlayed(e, kStarClip), c.taken ? 1 : 0);
        EXPECT_EQ(star.starParticle->playCount(), c.taken ? 1u : 0u);
        EXPECT_EQ(star.starCollected->activeSelf(), c.taken);
        EXPECT_EQ(star.object().activeSelf(), !c.taken);
        EXPECT_TRUE(ref) << "put away, never destroyed";
        if (c.taken) {
            EXPECT_EQ(star.starParticle->transform().position(), at);
        }
    }
}

// Two touches that begin in the same physics step: the first puts the star away, so the
// second finds nothing to count.
TEST(StarTake, CountedOnceEvenWhenTouchedTwiceAtOnce) {
    Engine e;
    Level level(e);
    StarItemController& star = addStar(e, {10, 3, 0});
    e.runFrames(5);
    addToucher(e, "Player", 9, star.transform().position());
    addToucher(e, "Bleed", kHurtLayer, star.transform().position());
    e.runFrames(3);
    EXPECT_EQ(level.data._StarInLevel(), 1);
    EXPECT_EQ(timesPlayed(e, kStarClip), 1);
    EXPECT_EQ(star.starParticle->playCount(), 1u);
}

TEST(StarAlone, NoGameDataSoundOrEffectIsNeeded) {
    Engine e;
    SceneObject& s = e.createObject("Star");
    s.add<BoxCollider>().setTrigger(true);
    s.add<StarItemController>();
    addToucher(e, "Player", 9, {0, 0, 0});
    e.runFrames(3);
    EXPECT_FALSE(s.activeSelf());
}

}  // namespace
}  // namespace wildhop
