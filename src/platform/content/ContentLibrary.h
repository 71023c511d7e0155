#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/content/AnimationLibrary.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentReferences.h"
#include "platform/content/ContentSettings.h"
#include "platform/content/SceneDescription.h"

namespace wildhop {

class Engine;
class SceneRegistry;

/// Limits on what content may ask for: beyond them the physics' broad phase, the drawing
/// or memory would give out.
constexpr size_t kMaxObjectsPerScene = 100'000;
constexpr size_t kMaxCollidersPerObject = 1024;
constexpr size_t kMaxCollidersPerBody = 64;  // on an object with a physics body
constexpr int64_t kMaxMapCells = 4'000'000;  // columns × rows of a map or tile layer

/// The game's content folder: settings.json, prefabs/*.prefab.json, scenes/*.scene.json and
/// levels/*.tmj (Tiled maps). It describes scenes from those files (ContentLibrary.cpp),
/// checks every field, reference and limit (ContentCheck.cpp), and builds checked scenes into
/// the engine (ContentBuild.cpp); references resolve the same way in both of the last two
/// (ContentReferences.h).
class ContentLibrary {
public:
    /// `registry` names the component types content may use (the game's: gameComponents()).
    ContentLibrary(std::filesystem::path folder, const ComponentRegistry& registry);

    const std::filesystem::path& folder() const { return folder_; }
    const ContentSettings& settings() const { return settings_; }
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> prefabNames() const;
    /// Says whether a sprite or sound clip exists; unset, every such name passes.
    /// Animator controllers and particle effects are checked against this folder's own.
    void setAssetCheck(std::function<bool(AssetKind, const std::string&)> check) {
        assetCheck_ = std::move(check);
    }
    const AnimationLibrary& animations() const { return animations_; }

    /// A scene with its prefabs expanded and its map combined in.
    std::optional<SceneDescription> describeScene(const std::string& name, ContentErrors& errors);
    /// A prefab as a stand-alone object tree.
    std::optional<ObjectDescription> describePrefab(const std::string& name, ContentErrors& errors);
    /// Checks every component type, field value and reference of a description.
    void check(const SceneDescription& scene, ContentErrors& errors);
    /// Builds a checked description into the engine's current scene.
    void build(Engine& engine, const SceneDescription& scene);
    /// Adds every scene to the registry. A scene whose content fails its check logs each
    /// error and does not load; the current scene stays.
    void registerScenes(SceneRegistry& scenes);
    /// Settings, every prefab and every scene: all errors, in file order.
    ContentErrors checkAll();
    /// Errors of the content every scene uses: settings, animator controllers, effects.
    ContentErrors sharedErrors();

    // Used by the Tiled map reader.
    bool readObject(const nlohmann::json& j, const std::string& file, const std::string& parentPath,
                    const std::string& scope, ObjectDescription& out, ContentErrors& errors);
    const ComponentRegistry& registry() const { return registry_; }

private:
    struct PrefabEntry {
        bool loaded = false;
        bool ok = false;
        ObjectDescription root;
    };
    std::optional<std::filesystem::path> fileOf(const std::string& folder, const std::string& name,
                                                const std::string& suffix) const;
    std::string shown(const std::filesystem::path& p) const;
    bool expandPrefab(const std::string& name, const nlohmann::json& instance,
                      const std::string& file, const std::string& parentPath,
                      const std::string& scope, ObjectDescription& out, ContentErrors& errors);
    void checkObject(const ObjectDescription& o, const SceneDescription& scene,
                     const std::map<std::string, const ObjectDescription*>& ids,
                     ContentErrors& errors);
    bool checkTemplate(const std::string& prefab, ContentErrors& errors);
    void checkTileLayer(const ObjectDescription& o, const ComponentDescription& c,
                        ContentErrors& errors);
    void checkButtonCalls(const ObjectDescription& o, const ComponentDescription& c,
                          const std::map<std::string, const ObjectDescription*>& ids,
                          ContentErrors& errors);

    std::filesystem::path folder_;
    const ComponentRegistry& registry_;
    ContentSettings settings_;
    ContentErrors settingsErrors_;
    AnimationLibrary animations_;
    ContentErrors animationErrors_;
    bool animationsLoaded_ = false;
    void loadAnimations();
    bool assetExists(AssetKind kind, const std::string& name);
    std::map<std::string, PrefabEntry> prefabs_;
    std::vector<std::string> prefabStack_;  // prefabs being expanded, for cycle detection
    std::map<std::string, bool> checkedTemplates_;
    std::function<bool(AssetKind, const std::string&)> assetCheck_;
    int autoScope_ = 0;
    size_t describedObjects_ = 0;   // objects of the scene being described, against the limit
    int checkingPrefabsAlone_ = 0;  // > 0 while a prefab is checked outside any scene
};

}  // namespace wildhop
