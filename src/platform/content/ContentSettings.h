#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentError.h"

namespace wildhop {

class Engine;

/// Project-wide content settings (content/settings.json): layer names, which layers do not
/// collide, the drawing order of sorting layers and the physics settings.
struct ContentSettings {
    std::vector<std::string> layerNames = std::vector<std::string>(32);
    std::vector<std::pair<int, int>> ignoredCollisions;
    std::vector<std::string> sortingLayers{"Default"};
    float fixedDeltaTime = 0.02f;
    Vec2 gravity{0, -9.81f};

    /// Reads the file; a missing file gives the defaults, a bad one errors.
    static ContentSettings load(const std::string& path, ContentErrors& errors);
    /// Puts the layer matrix and the physics settings into an engine.
    void apply(Engine& engine) const;
    bool hasSortingLayer(const std::string& name) const;
};

}  // namespace wildhop
