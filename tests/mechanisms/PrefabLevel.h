#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "control/GameLevels.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"
#include "player/PlayerController.h"
#include "player/PlayerInput.h"

namespace wildhop::testing {

// Mechanisms as the levels place them: the real prefab from content, met by the real player
// prefab in a level's own frame (Level1's controller, sounds and bullets) with the map taken
// away and a plain floor in its place, its top at y = kFloorTop from x = 0 to 60.

inline constexpr float kFloorTop = 0;

struct PrefabLevel {
    Engine e;
    KeyScript keys;
    PlayerController* player = nullptr;
};

/// A solid box on the ground layer `groundLayer`, centred at `centre`.
inline ObjectDescription solidBox(const std::string& name, Vec2 centre, Vec2 size,
                                  int groundLayer) {
    ObjectDescription o;
    o.name = name;
    o.layer = groundLayer;
    o.position = {centre.x, centre.y, 0};
    o.components.push_back({"BoxCollider", {{"size", {size.x, size.y}}}, "test"});
    return o;
}

inline int groundLayer(ContentLibrary& lib) {
    const auto& layers = lib.settings().layerNames;
    return static_cast<int>(std::find(layers.begin(), layers.end(), "Ground") - layers.begin());
}

/// Level1 without its map, the player at `playerAt` and the floor put in; none if Level1 does
/// not load (the reason is in `errors`). The test adds its prefab, then builds it.
inline std::optional<SceneDescription> describePrefabLevel(ContentLibrary& lib, Vec3 playerAt,
                                                           ContentErrors& errors) {
    std::optional<SceneDescription> scene = lib.describeScene("Level1", errors);
    if (!scene) {
        return scene;
    }
    // The map's ground and what it places (ids "tiled<N>") go; the scene's own objects stay.
    std::erase_if(scene->roots, [](const ObjectDescription& o) {
        return o.file.ends_with(".tmj") || o.id.starts_with("tiled");
    });
    scene->levelValues.clear();
    for (ObjectDescription& o : scene->roots) {
        if (o.component("PlayerController")) {
            o.position = playerAt;
        }
    }
    scene->roots.push_back(solidBox("Floor", {30, kFloorTop - 0.5f}, {60, 1}, groundLayer(lib)));
    return scene;
}

/// Checks `scene` and builds it into `level`, seeded, with its keys attached; true if it is
/// sound and has a player.
inline bool buildPrefabLevel(PrefabLevel& level, ContentLibrary& lib,
                             const SceneDescription& scene) {
    ContentErrors errors;
    lib.check(scene, errors);
    EXPECT_TRUE(errors.empty()) << errors.front().file << ": " << errors.front().message;
    if (!errors.empty()) {
        return false;
    }
    level.e.random().reseed(1);
    lib.settings().apply(level.e);
    level.keys.attach(level.e);
    lib.build(level.e, scene);
    level.player = level.e.findFirst<PlayerController>();
    return level.player != nullptr;
}

}  // namespace wildhop::testing
