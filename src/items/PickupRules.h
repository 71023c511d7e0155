#pragma once

#include "control/Layers.h"
#include "control/Tags.h"
#include "platform/SceneObject.h"

namespace wildhop {

// The touch and landing tests that the pickups share.

/// The player, hurt or not, by tag.
inline bool isPlayerByTag(const SceneObject& o) {
    return o.compareTag(kPlayerTag) || o.compareTag(kBleedTag);
}

/// On one of the player's two layers: a released pickup does not land on the player.
inline bool isOnPlayerLayer(const SceneObject& o) {
    return o.layer() == kPlayerNormalLayer || o.layer() == kPlayerHurtLayer;
}

}  // namespace wildhop
