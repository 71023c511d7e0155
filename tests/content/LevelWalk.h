#pragma once

#include <cstddef>

#include "control/GameDataController.h"
#include "control/GameLevels.h"
#include "game/GameComponents.h"
#include "items/BrickController.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop::testing {

/// A world-1 level opened from the game's content as the game opens it (its number in the
/// prefs, five bullets, the random generator seeded), for tests that put the player down
/// beside a spot and walk it there with held keys.
struct LevelWalk {
    KeyScript keys;  // declared before the engine, so it outlives it
    ContentLibrary lib{gameContent(), gameComponents()};
    Engine e;
    bool opened = false;
    PlayerController* player = nullptr;
    GameDataController* data = nullptr;

    /// Opens `scene` and runs its first frame; `opened`, `player` and `data` say what came up.
    LevelWalk(const char* scene, int level) {
        keys.attach(e);
        e.random().reseed(1);
        lib.registerScenes(e.scenes());
        lib.settings().apply(e);
        e.prefs().setInt("CurrentLevel", level);
        e.prefs().setInt("Bullet", 5);
        opened = e.openScene(scene);
        if (!opened) {
            return;
        }
        e.runFrame();
        player = e.findFirst<PlayerController>();
        data = e.findFirst<GameDataController>();
    }

    /// Puts the player at `from`, feet on the ground, and lets it land.
    void putPlayer(Vec3 from) {
        player->transform().setPosition(from);
        run(30);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            e.runFrame();
        }
    }

    /// Holds `key` down for `frames` frames, then lets it go.
    void hold(Key key, int frames) {
        keys.down(key);
        run(frames);
        keys.up(key);
    }

    size_t bricks() { return e.findAll<BrickController>().size(); }
};

}  // namespace wildhop::testing
