/*
 * Checks how a trigger zone switches a separate rope box between passable and solid. Each case
 * builds the pair in a fresh engine, puts a player or an item in the zone, and steps physics so
 * that the contacts are handled before the rope's trigger flag is read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "mechanisms/MechanismScene.h"
#include "mechanisms/RopeController.h"

namespace wildhop {
namespace {

using namespace testing;

// Holds references to objects made in the engine, so it must not be used after that engine is
// gone.
struct Rope {
    SceneObject& zone;
    SceneObject& rope;
    RopeController& control;
    bool passable() const { return rope.get<BoxCollider>()->isTrigger(); }
};

Rope addRope(Engine& e) {
    SceneObject& rope = addBox(e, "Rope", {0, 0, 0}, {6, 0.2f}, true);
    rope.setLayer(kGroundLayer);
    SceneObject& zone = addBox(e, "RopeZone", {0, 0.5f, 0}, {6, 1.5f}, true);
    auto& control = zone.add<RopeController>();
    control.rope = &rope;
    return {zone, rope, control};
}

// Solid while the player is in the zone, passable again when it leaves, in either state.
TEST(RopeZone, SolidWhileThePlayerIsInsideHurtOrNot) {
    for (const char* leaving : {"Player", "Bleed"}) {
        SCOPED_TRACE(leaving);
        Engine e;
        Rope r = addRope(e);
        runSteps(e, 2);
        EXPECT_TRUE(r.passable()) << "the scene's starting state";
        SceneObject& walker = addWalker(e, "Player", {0, 0.8f, 0});
        runSteps(e, 2);
        EXPECT_FALSE(r.passable());
        // The tag changes before the move, so the zone handles the exit with the new tag, and
        // "Bleed" must release the rope just as "Player" does.
        walker.setTag(leaving);
        walker.transform().setPosition({20, 0, 0});
        runSteps(e, 2);
        EXPECT_TRUE(r.passable());
    }
}

// An item entering the zone makes the rope solid for good and itself solid, to rest on it.
TEST(RopeZone, AnItemMakesItSolidForGood) {
    Engine e;
    Rope r = addRope(e);
    SceneObject& item = addBox(e, "Crate", {2, 0.8f, 0}, {0.5f, 0.5f}, true);
    item.setTag("Item");
    // Without gravity the crate stays at y = 0.8, inside the zone, so the rope is still held solid
    // after the player has gone.
    item.add<PhysicsBody>().setGravityScale(0);
    SceneObject& walker = addWalker(e, "Player", {-2, 0.8f, 0});
    runSteps(e, 2);
    EXPECT_TRUE(r.control.IsItemOn());
    EXPECT_FALSE(item.get<BoxCollider>()->isTrigger());
    const auto& lines = e.log().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "dsadasdsa"), lines.end());
    walker.transform().setPosition({20, 0, 0});
    runSteps(e, 2);
    EXPECT_FALSE(r.passable()) << "the item keeps it solid";
}

}  // namespace
}  // namespace wildhop
