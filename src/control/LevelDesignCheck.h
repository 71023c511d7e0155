#pragma once

#include <string>
#include <vector>

#include "platform/content/SceneDescription.h"

namespace wildhop {

class ContentLibrary;

/// What a level designer gets wrong that the content alone shows, for every scene built on a
/// Tiled map, one line "file: object: field: what is wrong" each:
/// - an object of the map placed outside it;
/// - two solid objects that do not move (blocks, bricks, walls, springs), or one and the
///   ground, overlapping;
/// - a star or the goal "Target" that no jump, air jump, spring or ride from the player's
///   start can reach, or a star buried in the ground.
/// The reach is a generous envelope over the ground and the solid objects (walls and moving
/// things aside), so a line here is a real fault; a pass does not prove a level can be won.
std::vector<std::string> levelDesignProblems(const SceneDescription& scene);
std::vector<std::string> levelDesignProblems(ContentLibrary& content);

/// What a designer may have meant but most likely did not, in the same form: a pickup, a
/// question block, a brick or a mechanism that a map places beyond its goal "Target" (on the
/// far side from the player's start), where the level has already been won and no player
/// meets it. Warnings, since a level might one day be played on past its goal.
std::vector<std::string> levelDesignWarnings(const SceneDescription& scene);
std::vector<std::string> levelDesignWarnings(ContentLibrary& content);

}  // namespace wildhop
