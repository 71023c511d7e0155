#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace wildhop {

/// A grid of tile sprites drawn at its object (the bottom-left corner of cell (0, 0) sits at
/// the object's position, one tile per world unit). Row 0 is the top row, as in the map.
class TileLayer final : public Component {
    WILDHOP_COMPONENT(TileLayer)

public:
    TileLayer() = default;
    void describe(Fields& f) override {
        f("columns", columns);
        f("rows", rows);
        f("cells", cells);
        f.assetList("sprites", sprites, AssetKind::Sprite);
        f("sortingLayer", sortingLayer);
        f("sortingOrder", sortingOrder);
    }

    int columns = 0;
    int rows = 0;
    /// Index into `sprites` per cell, row by row from the top; -1 is empty.
    std::vector<int> cells;
    std::vector<std::string> sprites;
    std::string sortingLayer = "Ground";
    int sortingOrder = 0;
};

}  // namespace wildhop
