/*
 * Sweeps the grid from top to bottom, splits each row into runs of solid cells, and lets a
 * rectangle grow downwards while the next row has a run over exactly the same columns.
 */
#include "platform/content/TileMerge.h"

#include <cstddef>
#include <map>
#include <utility>

namespace wildhop {

std::vector<CellRect> mergeSolidCells(const std::vector<bool>& solid, int columns, int rows) {
    std::vector<CellRect> done;
    // Open rectangles keyed by their column span, still growing downwards.
    std::map<std::pair<int, int>, CellRect> open;
    for (int y = 0; y < rows; ++y) {
        std::map<std::pair<int, int>, CellRect> next;
        int x = 0;
        while (x < columns) {
            if (!solid[static_cast<size_t>(y) * columns + x]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < columns && solid[static_cast<size_t>(y) * columns + x]) {
                ++x;
            }
            std::pair<int, int> span{start, x - start};
            auto it = open.find(span);
            if (it != open.end()) {
                CellRect r = it->second;
                ++r.height;
                next.emplace(span, r);
                open.erase(it);
            } else {
                next.emplace(span, CellRect{start, y, x - start, 1});
            }
        }
        // Rectangles still in `open` found no equal run in this row and are finished. With columns
        // 0-2 above columns 0-3, the first closes and a new one starts.
        for (auto& [span, r] : open) {
            done.push_back(r);
        }
        open = std::move(next);
    }
    for (auto& [span, r] : open) {
        done.push_back(r);
    }
    return done;
}

}  // namespace wildhop
