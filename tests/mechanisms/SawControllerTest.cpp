/*
 * Checks the saw's spin on its own, then what a saw and an axe do to a player in a full level. The
 * second test runs all four pairings of hazard and undying state, each in a new engine so that no
 * hurt state carries over.
 */
#include <gtest/gtest.h>

#include "mechanisms/AxeController.h"
#include "mechanisms/MechanismScene.h"
#include "mechanisms/SawController.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(SawSpin, TurnsFiveHundredDegreesClockwiseInASecond) {
    Engine e;
    SceneObject& o = e.createObject("Saw");
    o.add<SawController>();
    runFor(e, 0.5f);
    // Half a second at 500 degrees is 250 clockwise, which reads as 110 because the Euler angle is
    // compared in its positive form.
    EXPECT_NEAR(o.transform().rotation().eulerAngles().z, 360 - 250, 0.1f);
    runFor(e, 0.5f);
    EXPECT_NEAR(o.transform().rotation().eulerAngles().z, 360 - 140, 0.1f);  // −500 ≡ 220
}

// The saw knocks the player left, the axe right; an undying player passes both unhurt.
TEST(HazardTouch, SawKnocksLeftAxeKnocksRightUndyingPassesUnhurt) {
    for (bool axe : {false, true}) {
        for (bool undying : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << (axe ? "axe" : "saw") << (undying ? " undying" : ""));
            Engine e;
            Level level(e, {0, 1.01f, 0});
            e.runFrames(2);
            if (undying) {
                level.player.HasItem("ItemUnDying");
            }
            // The hazard starts three units from the player, so contact begins only with the move
            // below.
            SceneObject& hazard = addBox(e, axe ? "Axe" : "Saw", {3, 1, 0}, {0.8f, 0.8f}, true);
            if (axe) {
                hazard.add<AxeController>();
            } else {
                hazard.add<SawController>();
            }
            e.runFrames(2);
            // The player lands on the hazard's own x, so the side it is knocked to comes from the
            // kind of hazard and not from the side of approach.
            level.playerObject().transform().setPosition({3, 1.01f, 0});
            e.runFrames(2);
            EXPECT_EQ(level.player.IsBleed(), !undying);
            if (!undying) {
                const float vx = level.body().velocity().x;
                EXPECT_TRUE(axe ? vx > 1 : vx < -1) << vx;
            }
        }
    }
}

}  // namespace
}  // namespace wildhop
