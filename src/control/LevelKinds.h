#pragma once

#include <optional>
#include <string>

#include "platform/content/SceneDescription.h"

namespace wildhop {

/// What a placed object is to a level designer: the monsters and mechanisms a level is made
/// of, the items and coins a player comes for, the stars and the checkpoints.
enum class LevelKind { Monster, Mechanism, Item, Coin, Star, Checkpoint };

struct LevelThing {
    LevelKind kind;
    /// "Mushroom", "SwingBridge", "Block", ...; empty for coins, stars and checkpoints.
    const char* name;
};

/// The goal is the checkpoint of this name: reaching it wins the level.
inline constexpr const char* kGoalName = "Target";

/// Whether a described object is a level's goal.
bool isGoal(const ObjectDescription& o);

/// What this object itself is, by the behaviour that makes it so (its children are not
/// looked at); nothing for scenery, zones and the level's own machinery. The behaviours that
/// also drift clouds and sway bushes make a mechanism only of something the player can touch
/// (a collider of its own or on a child), and a spinning `RotateControl` is a thrown banana.
std::optional<LevelThing> levelThingOf(const ObjectDescription& o);

}  // namespace wildhop
