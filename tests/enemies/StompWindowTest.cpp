// The stomp window of every kind that can be stomped, as its prefab is built: dropped at rest
// from every height the levels allow, the player must reach the stomp probes in a frame
// before its collider touches the monster's, so that each landing stomps.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "enemies/BatMonsterController.h"
#include "enemies/BeeHomeControl.h"
#include "enemies/BeeMonsterControl.h"
#include "enemies/ChickenMonsterController.h"
#include "enemies/FrogMonsterController.h"
#include "enemies/RollEnemyControl.h"
#include "enemies/SpiderMonsterController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

/// Finds (or makes) the monster in the opened proving ground and holds it where it is.
using Pick = std::function<SceneObject*(Engine&)>;

template <class T>
SceneObject* first(Engine& e) {
    T* m = e.findFirst<T>();
    return m ? &m->object() : nullptr;
}

struct Kind {
    const char* name;
    Pick pick;
};

const Kind kKinds[] = {
    {"Roller", first<RollEnemyControl>},
    {"Bat", first<BatMonsterController>},
    {"Chicken", first<ChickenMonsterController>},
    {"Frog", first<FrogMonsterController>},
    {"Spider", first<SpiderMonsterController>},
    {"Bee",
     [](Engine& e) -> SceneObject* {
         BeeHomeControl* hive = e.findFirst<BeeHomeControl>();
         if (!hive || !hive->beeMonster) {
             return nullptr;
         }
         // In the open, well away from the hive.
         const Vec3 at = hive->transform().position() + Vec3(-6, 0, 0);
         return &e.instantiate(*hive->beeMonster, at, Quat::identity());
     }},
};

void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

class StompWindow : public ::testing::TestWithParam<Kind> {};

TEST_P(StompWindow, EveryDropHeightStomps) {
    ContentLibrary lib(std::filesystem::path(WILDHOP_SOURCE_DIR) / "content", gameComponents());
    int landings = 0, failures = 0;
    std::string failed;
    for (int step = 0; step <= 26; ++step) {
        const float height = 1.5f + 0.25f * static_cast<float>(step);
        Engine e;
        e.random().reseed(1);
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        ASSERT_TRUE(e.openScene("Bestiary"));
        e.runFrame();
        SceneObject* monster = GetParam().pick(e);
        PlayerController* player = e.findFirst<PlayerController>();
        ASSERT_TRUE(monster && player);
        Ref<SceneObject> alive(*monster);
        e.runFrame();
        const Vec3 at = monster->transform().position();
        const float radius = player->object().get<CircleCollider>()->radius();
        player->transform().setPosition({at.x, at.y + height + radius, 0});
        player->object().get<PhysicsBody>()->setVelocity({0, 0});
        bool stomped = false;
        for (int i = 0; i < 120 && !stomped; ++i) {
            monster->transform().setPosition(at);  // held in place: its own moves aside
            e.runFrame();
            stomped = e.prefs().getInt("EnemyKilled", 0) > 0;
            if (player->IsBleed() || !alive) {
                break;
            }
        }
        ++landings;
        if (!stomped) {
            ++failures;
            failed += " " + std::to_string(height).substr(0, 4);
        }
    }
    EXPECT_EQ(failures, 0) << failures << " of " << landings
                           << " landings hurt the player, from heights:" << failed;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StompWindow, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace wildhop
