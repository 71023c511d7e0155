#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/GameController.h"
#include "enemies/MushroomController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

bool dying(const SceneObject& monster) {
    const Animator* a = monster.get<Animator>();
    return a && a->getBool("isDie");
}

std::filesystem::path gameContent() {
    return std::filesystem::path(WILDHOP_SOURCE_DIR) / "content";
}

// The player drops at rest onto Level1's first mushroom, held in place, from every height
// the levels allow (its feet 1.5 to 8 units above the ground the mushroom walks on, every
// 0.05) and from a little off its middle. Each landing must stomp: the mushroom's collider
// sits low enough under the stomp probes that no frame's fall at landing speed steps from
// above the probes into a touch.
TEST(StompWindow, EveryDropHeightOnAMushroomStomps) {
    ContentLibrary lib(gameContent(), gameComponents());
    int landings = 0, failures = 0;
    std::string failed;
    for (float dx : {0.0f, -0.3f, 0.3f}) {
        for (int step = 0; step <= 130; ++step) {
            const float height = 1.5f + 0.05f * static_cast<float>(step);
            Engine e;
            e.random().reseed(1);
            lib.registerScenes(e.scenes());
            lib.settings().apply(e);
            ASSERT_TRUE(e.openScene("Level1"));
            e.runFrame();
            MushroomController* mushroom = e.findFirst<MushroomController>();
            PlayerController* player = e.findFirst<PlayerController>();
            ASSERT_TRUE(mushroom && player);
            const Vec3 at = mushroom->transform().position();
            mushroom->MinX(at.x);  // it turns on the spot instead of walking away
            mushroom->MaxX(at.x);
            const float radius = player->object().get<CircleCollider>()->radius();
            player->transform().setPosition({at.x + dx, at.y + height + radius, 0});
            player->object().get<PhysicsBody>()->setVelocity({0, 0});
            bool stomped = false;
            for (int i = 0; i < 120 && !stomped; ++i) {
                e.runFrame();
                stomped = dying(mushroom->object());
                if (player->IsBleed() || player->object().compareTag("Bleed")) {
                    break;
                }
            }
            ++landings;
            if (!stomped) {
                ++failures;
                failed += " " + std::to_string(height).substr(0, 4) + "@" +
                          std::to_string(dx).substr(0, 4);
            }
        }
    }
    EXPECT_EQ(failures, 0) << failures << " of " << landings
                           << " landings hurt the player:" << failed;
}

// A "Huc" object kills the mushroom of the game's content on contact, whether it stands
// still (no body) or moves by its transform (kinematic).
TEST(MushroomPrefab, StaticAndKinematicHucObjectsKillIt) {
    ContentLibrary lib(gameContent(), gameComponents());
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "static");
        Engine e;
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        ASSERT_TRUE(e.openScene("Level1"));
        e.runFrame();
        MushroomController* mushroom = e.findFirst<MushroomController>();
        ASSERT_NE(mushroom, nullptr);
        const Vec3 at = mushroom->transform().position();
        SceneObject& huc = e.createObject("Saw");
        huc.setTag("Huc");
        huc.transform().setPosition({at.x - 0.3f, at.y + 0.4f, 0});
        if (kinematic) {
            huc.add<PhysicsBody>().setKinematic(true);
        }
        huc.add<BoxCollider>().setSize({0.4f, 0.4f});
        for (int i = 0; i < 60 && !dying(mushroom->object()); ++i) {
            e.runFrame();
        }
        EXPECT_TRUE(dying(mushroom->object()));
    }
}

}  // namespace
}  // namespace wildhop
