#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control/GameController.h"
#include "game/GameComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/TileLayer.h"
#include "player/PlayerController.h"

namespace wildhop::testing {

// The game's own level scenes, read from content, for tests that must hold in every level.

inline std::filesystem::path gameContent() {
    return std::filesystem::path(WILDHOP_SOURCE_DIR) / "content";
}

/// Loads `scene` of the game's content into `e` (seed 1); false when it does not load.
inline bool openGameScene(Engine& e, ContentLibrary& lib, const std::string& scene) {
    e.random().reseed(1);
    lib.registerScenes(e.scenes());
    lib.settings().apply(e);
    return e.openScene(scene);
}

/// Every scene whose level controller has a game-over menu and a player: the game's levels.
/// A level added to content joins every test that uses this list.
inline std::vector<std::string> levelScenes() {
    ContentLibrary lib(gameContent(), gameComponents());
    std::vector<std::string> levels;
    for (const std::string& name : lib.sceneNames()) {
        Engine e;
        if (!openGameScene(e, lib, name)) {
            continue;
        }
        const GameController* game = e.findFirst<GameController>();
        if (game && game->gameOverMenu && e.findFirst<PlayerController>()) {
            levels.push_back(name);
        }
    }
    return levels;
}

/// The world rectangle that a scene's tile layers cover.
struct MapSpan {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    bool empty() const { return left >= right; }
};

inline MapSpan mapSpan(const Engine& e) {
    MapSpan span;
    for (const TileLayer* tiles : e.findAll<TileLayer>()) {
        const Vec3 at = tiles->transform().position();
        span.left = std::min(span.left, at.x);
        span.right = std::max(span.right, at.x + static_cast<float>(tiles->columns));
        span.bottom = std::min(span.bottom, at.y);
        span.top = std::max(span.top, at.y + static_cast<float>(tiles->rows));
    }
    return span;
}

/// Whether any tile layer draws a tile in the cell that holds the world point (x, y).
inline bool tileAt(const Engine& e, float x, float y) {
    for (const TileLayer* tiles : e.findAll<TileLayer>()) {
        const Vec3 at = tiles->transform().position();
        const int col = static_cast<int>(std::floor(x - at.x));
        const int fromBottom = static_cast<int>(std::floor(y - at.y));
        const int row = tiles->rows - 1 - fromBottom;
        if (col < 0 || col >= tiles->columns || row < 0 || row >= tiles->rows) {
            continue;
        }
        if (tiles->cells[static_cast<size_t>(row * tiles->columns + col)] >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace wildhop::testing
