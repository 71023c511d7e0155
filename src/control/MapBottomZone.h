#pragma once

#include "platform/Behaviour.h"

namespace wildhop {

/// Stretches its object's box collider (a "Game Over" trigger) under the whole map, so an
/// attempt ends wherever the player falls out of the level: also a player who lost the last
/// life and drops through the ground, whose collider no longer touches the pit floor. The
/// map is the union of the scene's tile layers; a scene without one keeps the box as set.
class MapBottomZone final : public Behaviour {
    WILDHOP_COMPONENT(MapBottomZone)

public:
    /// Extra width beyond each side of the map, in world units.
    float margin = 30;
    /// Gap between the map's bottom row and the zone's top, in world units.
    float depth = 4;
    /// Height of the zone, in world units: deep enough that no fall steps over it.
    float height = 6;

    void describe(Fields& f) override;
    /// Measures the map and places the zone under it.
    void onStart() override;
};

}  // namespace wildhop
