#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace wildhop::testing {

// A content folder of the game's own prefabs with a small scene and map of a test's own, for
// tests that load or check a level drawn for them.

/// Copies the game's prefabs, tile sets, animations, effects and settings into `dir`, beside
/// empty "scenes" and "levels" folders for the test's scene and map.
inline void copyGameContent(const std::filesystem::path& dir) {
    const std::filesystem::path content = std::filesystem::path(WILDHOP_SOURCE_DIR) / "content";
    for (const char* part : {"prefabs", "tilesets", "animations", "effects"}) {
        std::filesystem::copy(content / part, dir / part, std::filesystem::copy_options::recursive);
    }
    std::filesystem::copy(content / "settings.json", dir / "settings.json");
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "levels");
}

/// A point the map places: a `type` object at (x, y) in world units, on a map `mapHeight`
/// tiles tall (the map counts pixels down from its top).
inline nlohmann::json mapPoint(int id, const std::string& type, double x, double y, int mapHeight,
                               const std::string& name = "") {
    return {
        {"id", id},      {"name", name}, {"type", type}, {"x", x * 16}, {"y", (mapHeight - y) * 16},
        {"point", true}, {"width", 0},   {"height", 0}};
}

/// A map `width` by `height` tiles of the ground tile set: its tile layer "Ground" holds
/// `data` (one tile number a cell, row by row from the top) and its layer "Things" `objects`.
inline nlohmann::json groundMap(int width, int height, nlohmann::json data,
                                nlohmann::json objects) {
    return {{"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"infinite", false},
            {"width", width},
            {"height", height},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/ground.tsj"}}}},
            {"layers",
             {{{"id", 1},
               {"name", "Ground"},
               {"type", "tilelayer"},
               {"width", width},
               {"height", height},
               {"data", std::move(data)}},
              {{"id", 2},
               {"name", "Things"},
               {"type", "objectgroup"},
               {"objects", std::move(objects)}}}}};
}

}  // namespace wildhop::testing
