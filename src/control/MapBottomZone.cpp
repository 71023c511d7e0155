/*
 * On start, measures the box around all tile layers and fits the object's own box collider beneath
 * it, once; layers that move later are not followed.
 */
#include "control/MapBottomZone.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/TileLayer.h"

namespace wildhop {

void MapBottomZone::describe(Fields& f) {
    f("margin", margin);
    f("depth", depth);
    f("height", height);
}

void MapBottomZone::onStart() {
    auto* zone = object().get<BoxCollider>();
    if (!zone) {
        return;
    }
    // A tile layer's bottom row has its bottom-left corner at the layer's position, one tile
    // a unit.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float bottom = std::numeric_limits<float>::max();
    for (const TileLayer* tiles : engine().findAll<TileLayer>()) {
        const Vec3 at = tiles->transform().position();
        left = std::min(left, at.x);
        right = std::max(right, at.x + static_cast<float>(tiles->columns));
        bottom = std::min(bottom, at.y);
    }
    // Still inverted from the starting extremes when no layer was found, so the collider stays as
    // it was.
    if (left > right) {
        return;
    }
    const Vec3 at = transform().position();
    // With default fields and a map from x 0 to 100 with its bottom at y 0, the centre is (50,
    // -7): the box is 160 wide and spans y -10 to -4.
    const Vec2 centre{(left + right) * 0.5f, bottom - depth - height * 0.5f};
    zone->setSize({right - left + 2 * margin, height});
    zone->setOffset(centre - at.xy());
}

}  // namespace wildhop
