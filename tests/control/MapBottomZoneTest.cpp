#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "control/GameController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/TileLayer.h"
#include "player/PlayerController.h"

namespace wildhop {
namespace {

std::filesystem::path gameContent() {
    return std::filesystem::path(WILDHOP_SOURCE_DIR) / "content";
}

bool shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// An attempt is over when the game-over menu or the continue offer shows.
bool attemptEnded(const GameController& game) {
    return shown(game.gameOverMenu) || shown(game.continueMenu);
}

struct MapSpan {
    float left = 0, right = 0, top = 0;
};

MapSpan mapSpan(const Engine& e) {
    MapSpan span{1e9f, -1e9f, -1e9f};
    for (const TileLayer* tiles : e.findAll<TileLayer>()) {
        const Vec3 at = tiles->transform().position();
        span.left = std::min(span.left, at.x);
        span.right = std::max(span.right, at.x + static_cast<float>(tiles->columns));
        span.top = std::max(span.top, at.y + static_cast<float>(tiles->rows));
    }
    return span;
}

// Every scene of the game whose level controller has a game-over menu is a level; later
// levels join this test as soon as their scenes exist.
std::vector<std::string> levelScenes() {
    ContentLibrary lib(gameContent(), gameComponents());
    std::vector<std::string> levels;
    for (const std::string& name : lib.sceneNames()) {
        Engine e;
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        if (!e.openScene(name)) {
            continue;
        }
        const GameController* game = e.findFirst<GameController>();
        if (game && game->gameOverMenu && e.findFirst<PlayerController>()) {
            levels.push_back(name);
        }
    }
    return levels;
}

// The player loses the last life at several places along the map of every level, with and
// without a checkpoint reached, and drops through the ground: the attempt must end each time.
TEST(EveryLevel, LosingTheLastLifeAnywhereEndsTheAttempt) {
    const std::vector<std::string> levels = levelScenes();
    ASSERT_NE(std::find(levels.begin(), levels.end(), "Level1"), levels.end());
    ContentLibrary lib(gameContent(), gameComponents());
    for (const std::string& level : levels) {
        for (bool checkpoint : {false, true}) {
            for (float along : {0.03f, 0.2f, 0.4f, 0.6f, 0.8f, 0.97f}) {
                SCOPED_TRACE(level + (checkpoint ? ", after a checkpoint" : "") + ", at " +
                             std::to_string(along) + " of the map");
                Engine e;
                e.random().reseed(1);
                lib.registerScenes(e.scenes());
                lib.settings().apply(e);
                ASSERT_TRUE(e.openScene(level));
                e.runFrame();
                GameController* game = e.findFirst<GameController>();
                PlayerController* player = e.findFirst<PlayerController>();
                ASSERT_TRUE(game && player);
                const MapSpan span = mapSpan(e);
                ASSERT_LT(span.left, span.right) << "the level has a map";
                if (checkpoint) {
                    game->CheckPointUnlock();
                }
                const float x = span.left + along * (span.right - span.left);
                player->transform().setPosition({x, span.top - 1, 0});
                if (auto* body = player->object().get<PhysicsBody>()) {
                    body->setVelocity({0, 0});
                }
                game->Blood(1);
                player->Bleed(1);
                ASSERT_TRUE(player->IsDead()) << "the last life is lost";
                for (int i = 0; i < 600 && !attemptEnded(*game); ++i) {
                    e.runFrame();
                }
                EXPECT_TRUE(attemptEnded(*game));
                EXPECT_TRUE(game->isGameOver);
                EXPECT_EQ(shown(game->continueMenu), checkpoint);
            }
        }
    }
}

TEST(Level1, HoldingRightFromTheStartEndsTheAttemptWithinTwentySeconds) {
    ContentLibrary lib(gameContent(), gameComponents());
    Engine e;
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    std::string error;
    auto script = ScriptedInput::parse("1 right down\n", "hold right", error);
    ASSERT_TRUE(script) << error;
    script->attach(e);
    ASSERT_TRUE(e.openScene("Level1"));
    e.runFrame();
    GameController* game = e.findFirst<GameController>();
    ASSERT_NE(game, nullptr);
    int frames = 0;
    for (; frames < 20 * 60 && !attemptEnded(*game); ++frames) {
        e.runFrame();
    }
    EXPECT_TRUE(attemptEnded(*game)) << "still playing after 20 s";
}

}  // namespace
}  // namespace wildhop
