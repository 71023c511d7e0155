#pragma once

#include <string>

#include "platform/content/ContentError.h"
#include "platform/content/SceneDescription.h"

namespace wildhop {

class ContentLibrary;

/// Adds a Tiled JSON map (path relative to the content folder) to a scene: tile layers
/// become ground objects whose solid tiles are merged into few box colliders, object layers
/// place prefabs by the objects' class, custom properties set fields, object properties
/// link objects, and the map's own properties become level values ("CameraFollow.maxX").
void readTiledMap(ContentLibrary& library, const std::string& mapPath, SceneDescription& scene,
                  ContentErrors& errors);

}  // namespace wildhop
