#include <gtest/gtest.h>

#include <string>

#include "control/GameLevels.h"
#include "items/CheckpointControl.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/render/SpriteRenderer.h"

namespace wildhop {
namespace {

using namespace testing;

// How high a drawn sprite reaches above the ground its object stands on, in world units.
float spriteTop(const AssetCatalog& assets, const SpriteRenderer& r, float ground) {
    const SpriteInfo* s = assets.sprite(r.sprite);
    if (!s) {
        return ground;
    }
    const float height = static_cast<float>(s->h) / s->pixelsPerUnit;
    return r.transform().position().y + height * (1 - s->pivotY) - ground;
}

// Each level's goal stands visible from the start, tall enough to be seen from afar; every
// flag (goal and checkpoints) raised to the top of its run stays on its one pole.
TEST(FlagLook, GoalsShowFromTheStartAndRaisedFlagsStayOnTheirPole) {
    AssetCatalog assets;
    ASSERT_TRUE(assets.load(AssetCatalog::defaultFolder())) << assets.error();
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : levelScenes()) {
        if (level.rfind("LevelBoss", 0) == 0) {
            continue;  // a boss level ends with the boss's defeat, not at a goal
        }
        SCOPED_TRACE(level);
        Engine e;
        ASSERT_TRUE(openGameScene(e, lib, level));
        e.runFrame();
        const std::vector<CheckpointControl*> flags = e.findAll<CheckpointControl>();
        bool goalFound = false;
        for (CheckpointControl* flag : flags) {
            const SceneObject& post = flag->object();
            const float ground = post.transform().position().y;
            const bool goal = post.name() == "Target";
            goalFound = goalFound || goal;
            const SpriteRenderer* pole = post.get<SpriteRenderer>();
            ASSERT_NE(pole, nullptr) << post.name() << " draws nothing before it is reached";
            ASSERT_NE(assets.sprite(pole->sprite), nullptr) << pole->sprite;
            if (goal) {
                EXPECT_GE(spriteTop(assets, *pole, ground), 4.0f) << "the goal is tall";
            }
            SceneObject* banner = flag->flag.get();
            ASSERT_NE(banner, nullptr);
            banner->setActive(true);
            banner->transform().setPosition({post.transform().position().x, flag->maxY, 0});
            const SpriteRenderer* cloth = banner->get<SpriteRenderer>();
            ASSERT_NE(cloth, nullptr);
            EXPECT_LE(spriteTop(assets, *cloth, ground), spriteTop(assets, *pole, ground))
                << post.name() << ": the raised flag reaches above its pole";
        }
        EXPECT_TRUE(goalFound) << "a goal named Target";
    }
}

}  // namespace
}  // namespace wildhop
