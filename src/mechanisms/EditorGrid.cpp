#include "mechanisms/EditorGrid.h"

#include <cmath>

#include "platform/Engine.h"

namespace wildhop {

void EditorGrid::describe(Fields& f) {
    f("cell_size", cell_size);
}

Vec3 EditorGrid::Snap(Vec3 p, float cellSize) {
    if (!(cellSize > 0)) {
        return p;  // no grid to snap to
    }
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {std::nearbyint(p.x / cellSize) * cellSize, std::nearbyint(p.y / cellSize) * cellSize,
            p.z};
}

void EditorGrid::onFrame() {
    const Vec3 snapped = Snap(transform().position(), cell_size);
    x = snapped.x;
    y = snapped.y;
    z = snapped.z;
    transform().setPosition({x, y, z});
}

}  // namespace wildhop
