#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace wildhop {

/// One component of a described object: its type and its field values as read from content
/// (prefab defaults with every override merged in).
struct ComponentDescription {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    std::string file;  // where the values came from, for messages
};

/// An object as content describes it, before anything exists in the engine.
struct ObjectDescription {
    std::string id;     // reference id, scoped by prefab instance ("m1/body"); "" when none
    std::string scope;  // prefix under which this object's own references resolve first
    std::vector<std::string> aliases;  // more ids of the same object (a prefab root's own)
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    std::string file;
    std::string path;  // "Level1/Player/GroundCheck", for messages

    ComponentDescription* component(const std::string& type) {
        for (auto& c : components) {
            if (c.type == type) {
                return &c;
            }
        }
        return nullptr;
    }
    const ComponentDescription* component(const std::string& type) const {
        return const_cast<ObjectDescription*>(this)->component(type);
    }
};

/// A scene as content describes it: its root objects and the level values that the map
/// sets on the first component of a type ("CameraFollow.maxX").
struct SceneDescription {
    std::string name;
    std::string file;
    std::vector<ObjectDescription> roots;
    struct LevelValue {
        std::string type;
        std::string field;
        nlohmann::json value;
        std::string file;
    };
    std::vector<LevelValue> levelValues;
};

}  // namespace wildhop
