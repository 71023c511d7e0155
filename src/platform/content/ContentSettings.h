#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/content/ContentError.h"

namespace wildhop {

class Engine;

/// Project-wide content settings (content/settings.json): layer names, which layers do not
/// collide, the drawing order of sorting layers, the physics settings and the application's
/// store page (the address prefix and the package identifier that follows it).
struct ContentSettings {
    std::vector<std::string> layerNames = std::vector<std::string>(32);
    std::vector<std::pair<int, int>> ignoredCollisions;
    std::vector<std::string> sortingLayers{"Default"};
    float fixedDeltaTime = 0.02f;
    Vec2 gravity{0, -9.81f};
    std::string storePagePrefix;
    std::string packageIdentifier = "org.wildhop.game";

    /// Reads the file; a missing file gives the defaults, a bad one errors.
    static ContentSettings load(const std::string& path, ContentErrors& errors);
    /// Puts the layer matrix, the physics settings and the store page into an engine.
    void apply(Engine& engine) const;
    bool hasSortingLayer(const std::string& name) const;
};

}  // namespace wildhop
