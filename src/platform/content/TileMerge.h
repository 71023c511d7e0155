#pragma once

#include <vector>

namespace wildhop {

/// A rectangle of cells: columns [x, x + width), rows [y, y + height), row 0 at the top.
struct CellRect {
    int x, y, width, height;
    bool operator==(const CellRect&) const = default;
};

/// Covers the solid cells of a grid (row by row from the top) with few rectangles: runs
/// along each row first, then identical runs of consecutive rows joined. A continuous floor
/// thus has one top surface, so nothing running along it meets a seam.
std::vector<CellRect> mergeSolidCells(const std::vector<bool>& solid, int columns, int rows);

}  // namespace wildhop
