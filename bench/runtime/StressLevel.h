#pragma once

// Stress levels: the first level's camera, services, level controller and player on one long
// floor with N coins or N walking mushrooms, written as real content (the game's own prefabs,
// settings and animations) into a scratch folder and loaded through the content loader.

#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"

namespace wildhop::bench {

enum class Crowd { Coins, Mushrooms };

constexpr float kSpacing = 2;  // units between two crowd members
constexpr float kCrowdStartX = 12;

inline std::string stressSceneName(Crowd crowd, int count) {
    return std::string(crowd == Crowd::Coins ? "Coins" : "Mushrooms") + std::to_string(count);
}

/// Writes the scene, once, and returns the content folder that holds it.
inline std::filesystem::path stressContent(Crowd crowd, int count) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(WILDHOP_SOURCE_DIR) / "content";
    const fs::path folder = fs::temp_directory_path() / "wildhop-bench-content";
    if (!fs::exists(folder / "scenes")) {
        fs::create_directories(folder / "scenes");
        for (const char* part : {"settings.json", "prefabs", "animations", "effects", "tilesets",
                                 "levels", "schema"}) {
            std::error_code ignored;
            fs::create_symlink(game / part, folder / part, ignored);
        }
    }
    const fs::path scene = folder / "scenes" / (stressSceneName(crowd, count) + ".scene.json");
    if (fs::exists(scene)) {
        return folder;
    }
    const float length = kCrowdStartX + kSpacing * static_cast<float>(count) + 20;
    std::ofstream out(scene.string() + ".part");
    out << R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [9, 5, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraFollow"}]},
  {"prefab": "SoundService"},
  {"id": "start", "name": "Start", "position": [3, 2.5]},
  {"prefab": "LevelCommon", "id": "level", "position": [0, -3],
   "fields": {"GameController": {"currentCheckpoint": {"ref": "start"}}}},
  {"prefab": "BulletPooler"},
  {"prefab": "Player", "id": "player", "position": [3, 2.5]},
  {"name": "Floor", "layer": "Ground", "position": [)"
        << length / 2 << R"(, 0],
   "components": [{"type": "BoxCollider", "size": [)"
        << length << R"(, 1]}]})";
    for (int i = 0; i < count; ++i) {
        const float x = kCrowdStartX + kSpacing * static_cast<float>(i);
        if (crowd == Crowd::Coins) {
            out << ",\n  {\"prefab\": \"Coin\", \"position\": [" << x << ", 1.5]}";
        } else {
            out << ",\n  {\"prefab\": \"Mushroom\", \"position\": [" << x << ", 0.5],"
                << " \"fields\": {\"MushroomController\": {\"minX\": " << x - 0.8f
                << ", \"maxX\": " << x + 0.8f << "}}}";
        }
    }
    out << "\n]}\n";
    out.close();
    fs::rename(scene.string() + ".part", scene);
    return folder;
}

}  // namespace wildhop::bench
