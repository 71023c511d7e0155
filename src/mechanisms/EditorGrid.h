#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace wildhop {

/// Keeps its object on a square grid, pulling it back every frame when anything moves it.
/// Halves round to the even neighbour.
class EditorGrid final : public Behaviour {
    WILDHOP_COMPONENT(EditorGrid)

public:
    /// Grid spacing in world units.
    float cell_size = 1;

private:
    float x = 0;
    float y = 0;
    float z = 0;

public:
    void describe(Fields& f) override;

    /// The grid point nearest to `p` (z kept) for a spacing of `cellSize`.
    static Vec3 Snap(Vec3 p, float cellSize);
    /// Snaps the object.
    void onFrame() override;
};

}  // namespace wildhop
