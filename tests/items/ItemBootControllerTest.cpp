/*
 * Touching pickups built as spawned copies or as placed objects shows which of the player's three
 * power-ups a name switches on, and touches on different layers show which contact makes a pickup
 * solid. Each case gets a fresh engine and level, so no power-up carries over to the next one. The
 * first test moves the player onto the pickup before it reads the flags; the second uses an
 * untagged toucher instead.
 */
#include <gtest/gtest.h>

#include "items/ItemBootController.h"
#include "items/ItemScene.h"

namespace wildhop {
namespace {

using namespace testing;

struct NameCase {
    const char* templateName;  // spawned as a copy when set
    const char* placedName;    // placed in the level when set
    bool boot, magnet, undying;
};

// The power-up comes from the pickup's own name; a copy's name carries "(Clone)".
TEST(PowerUpNames, TheNameDecidesThePowerUpAndACopyCarriesClone) {
    // Boot and magnet count only as copies, undying only as a placed object: "ItemBoot(Clone)"
    // gives the boot, a placed "ItemBoot" gives nothing. A pickup that gives nothing is still used
    // up.
    const NameCase cases[] = {
        {"ItemBoot", nullptr, true, false, false},    {nullptr, "ItemBoot", false, false, false},
        {"ItemMagnet", nullptr, false, true, false},  {nullptr, "ItemMagnet", false, true, false},
        {nullptr, "ItemUnDying", false, false, true}, {"ItemUnDying", nullptr, false, false, false},
        {nullptr, "ItemOther", false, false, false}};
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.templateName ? std::string(c.templateName) + "(Clone)" : c.placedName);
        Engine e;
        Level level(e);
        SceneObject* pickup = nullptr;
        if (c.templateName) {
            SceneObject& t = e.createTemplate(c.templateName);
            t.add<BoxCollider>().setTrigger(true);
            t.add<ItemBootController>();
            pickup = &e.instantiate(t, Vec3(10, 3, 0), Quat::identity());
        } else {
            pickup = &e.createObject(c.placedName);
            pickup->transform().setPosition({10, 3, 0});
            pickup->add<BoxCollider>().setTrigger(true);
            pickup->add<ItemBootController>();
        }
        // The touch destroys the pickup, so the plain pointer must not be read afterwards; the Ref
        // turns false instead.
        Ref<SceneObject> ref(*pickup);
        e.runFrame();
        level.playerObject().transform().setPosition({10, 3, 0});
        e.runFrames(3);
        EXPECT_FALSE(ref) << "used up on touch";
        EXPECT_EQ(level.player.IsBoot(), c.boot);
        EXPECT_EQ(level.player.IsMagnet(), c.magnet);
        EXPECT_EQ(level.player.IsUnDying(), c.undying);
    }
}

// A released power-up lands on anything off the player's two layers.
TEST(PowerUpLanding, LandsOnTheGroundButNotOnThePlayersLayers) {
    for (int layer : {8, 9, 10}) {
        SCOPED_TRACE(layer);
        Engine e;
        Level level(e);
        SceneObject& o = e.createObject("ItemMagnet(Clone)");
        o.transform().setPosition({10, 3, 0});
        o.add<BoxCollider>().setTrigger(true);
        o.add<ItemBootController>();
        addToucher(e, "Untagged", layer, {10, 3, 0});
        e.runFrames(3);
        // A toucher on layer 8 turns the box solid; on 9 or 10 it stays a trigger.
        EXPECT_EQ(o.get<BoxCollider>()->isTrigger(), layer != 8);
    }
}

}  // namespace
}  // namespace wildhop
