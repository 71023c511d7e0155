#include <gtest/gtest.h>

#include "items/BulletItemControl.h"
#include "items/ItemScene.h"
#include "mechanisms/BulletTranslate.h"
#include "platform/physics/PhysicsBody.h"

namespace wildhop {
namespace {

using namespace testing;

constexpr int kAmmunitionClip = 8;

BulletItemControl& addAmmunition(Engine& e, Vec3 at, bool trigger = true) {
    SceneObject& o = e.createObject("ItemBullet");
    o.transform().setPosition(at);
    auto& box = o.add<BoxCollider>();
    box.setSize({0.5f, 0.5f});
    box.setTrigger(trigger);
    return o.add<BulletItemControl>();
}

SceneObject& addBulletIcon(Engine& e, Vec3 at) {
    SceneObject& icon = e.createObject("Bullet icon");
    icon.transform().setPosition(at);
    return icon;
}

struct LandCase {
    const char* tag;
    int layer;
    bool taken;
    bool solidAfter;
};

// Taken by the player whatever its state; anything off the player's two layers lands it,
// whatever its tag.
TEST(BulletItemTake, TakenByThePlayerAndLandsOnAnythingOffThePlayersLayers) {
    const LandCase cases[] = {{"Player", 9, true, false},    {"Bleed", 10, true, false},
                              {"Untagged", 8, false, true},  {"wall", 8, false, true},
                              {"Untagged", 9, false, false}, {"Untagged", 10, false, false}};
    for (const LandCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " on layer " + std::to_string(c.layer));
        Engine e;
        Level level(e);
        addBulletIcon(e, {40, 20, 0});
        BulletItemControl& item = addAmmunition(e, {10, 3, 0});
        addToucher(e, c.tag, c.layer, {10.2f, 3, 0});
        e.runFrames(3);
        EXPECT_EQ(item.IsCollected(), c.taken);
        EXPECT_EQ(level.data._Bullet(), c.taken ? 1 : 0);
        EXPECT_EQ(e.prefs().getInt(kBulletKey, 0), c.taken ? 1 : 0);
        EXPECT_EQ(timesPlayed(e, kAmmunitionClip), c.taken ? 1 : 0);
        EXPECT_EQ(sparkles(e), c.taken ? 1 : 0);
        EXPECT_EQ(!item.object().get<BoxCollider>()->isTrigger(), c.solidAfter);
    }
}

// Once flying to the counter it was counted: a second touch on the way adds nothing.
TEST(BulletItemTake, AFlyingPickupTouchedAgainAddsNoSecondBullet) {
    Engine e;
    Level level(e);
    addBulletIcon(e, {13, 6, 0});
    BulletItemControl& item = addAmmunition(e, {10, 3, 0});
    addToucher(e, "Player", 9, {10, 3, 0});
    e.runFrames(3);
    ASSERT_EQ(level.data._Bullet(), 1);
    addToucher(e, "Bleed", kHurtLayer, item.transform().position(), 0.6f);
    e.runFrames(6);
    EXPECT_EQ(level.data._Bullet(), 1);
    EXPECT_EQ(timesPlayed(e, kAmmunitionClip), 1);
}

TEST(BulletItemFlight, FliesToTheBulletIconAndGoesThere) {
    Engine e;
    Level level(e);
    addBulletIcon(e, {14, 5, 0});
    BulletItemControl& item = addAmmunition(e, {10, 3, 0});
    Ref<SceneObject> ref(item.object());
    addToucher(e, "Player", 9, {10, 3, 0});
    ASSERT_TRUE(runUntil(
        e, [&] { return !ref; }, 300));
    EXPECT_EQ(level.data._Bullet(), 1);
}

// A taken pickup flies to the counter through whatever lies on its way: crossing a monster
// or the ground must not turn it into a solid block that shoves or stops what it meets.
TEST(BulletItemFlight, ATakenPickupStaysATriggerThroughWhatItCrosses) {
    Engine e;
    Level level(e);
    addBulletIcon(e, {16, 7, 0});
    BulletItemControl& item = addAmmunition(e, {10, 3, 0});
    item.object().add<PhysicsBody>().setGravityScale(0);
    Ref<SceneObject> ref(item.object());
    SceneObject& inTheWay = addToucher(e, "Untagged", 8, {12, 4, 0}, 0.6f);
    addToucher(e, "Player", 9, {10, 3, 0});
    bool alwaysTrigger = true;
    for (int frame = 0; frame < 300 && ref; ++frame) {
        e.runFrames(1);
        if (ref && !ref->get<BoxCollider>()->isTrigger()) {
            alwaysTrigger = false;
        }
    }
    EXPECT_FALSE(ref) << "the pickup reached the counter";
    EXPECT_TRUE(alwaysTrigger);
    EXPECT_NEAR(inTheWay.transform().position().x, 12, 1e-4f) << "nothing was shoved";
    EXPECT_NEAR(inTheWay.transform().position().y, 4, 1e-4f);
    EXPECT_EQ(level.data._Bullet(), 1);
}

// The bobbing waits out its delay, then moves at 0.6 per second, and freezes once taken.
TEST(BulletTranslateBob, StartsAfterItsDelayAndFreezesOnceTaken) {
    Engine e;
    Level level(e);
    addBulletIcon(e, {40, 20, 0});
    BulletItemControl& item = addAmmunition(e, {10, 3, 0});
    auto& bob = item.object().add<BulletTranslate>();
    bob.timeDelay = 1;
    bob.minY = 2;
    bob.maxY = 4;
    runFor(e, 0.95f);
    EXPECT_NEAR(item.transform().position().y, 3, 1e-5f) << "still waiting";
    runFor(e, 0.55f);
    const float y = item.transform().position().y;
    EXPECT_NEAR(y, 3 - 0.6f * 0.5f, 0.03f) << "sinking at 0.6 per second";
    addToucher(e, "Player", 9, item.transform().position());
    e.runFrames(2);
    ASSERT_TRUE(item.IsCollected());
    // Flying up to the icon, it is no longer held within the bobbing's heights.
    e.runFrames(30);
    EXPECT_GT(item.transform().position().y, 4.5f);
}

}  // namespace
}  // namespace wildhop
