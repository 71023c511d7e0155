/*
 * Puts walkers in and out of a trigger zone and checks when HelpController switches its hint
 * object on and off.
 */
#include <gtest/gtest.h>

#include "mechanisms/HelpController.h"
#include "mechanisms/MechanismScene.h"

namespace wildhop {
namespace {

using namespace testing;

TEST(HelpZone, ShowsItsHintOnlyWhileThePlayerIsInside) {
    Engine e;
    SceneObject& zone = addBox(e, "HelpZone", {0, 0, 0}, {2, 2}, true);
    auto& help = zone.add<HelpController>();
    help.help = &hidden(e, "Hint");
    SceneObject& other = addWalker(e, "Untagged", {0, 0, 0}, 8);
    runSteps(e, 3);
    EXPECT_FALSE(help.help->activeSelf()) << "others change nothing";
    // Takes the first walker out, so that the player alone is inside when the hint is expected to
    // show.
    other.transform().setPosition({9, 0, 0});
    SceneObject& player = addWalker(e, "Player", {0, 0, 0});
    runSteps(e, 2);
    EXPECT_TRUE(help.help->activeSelf());
    player.transform().setPosition({9, 0, 0});
    runSteps(e, 2);
    EXPECT_FALSE(help.help->activeSelf());
}

}  // namespace
}  // namespace wildhop
