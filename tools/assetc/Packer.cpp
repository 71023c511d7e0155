/*
 * Places boxes in rows for a texture atlas. packShelves() rejects impossible boxes, sorts their
 * indices by height and tries widths from 16 upward by doubling. Each try has packRows() overwrite
 * the same places, so the last try's positions are the ones returned.
 */
#include "Packer.h"

#include <algorithm>
#include <numeric>

namespace wildhop::assetc {

namespace {

// 100 gives 128, 64 stays 64, and zero or less gives 1.
int nextPowerOfTwo(int value) {
    int side = 1;
    while (side < value) {
        side *= 2;
    }
    return side;
}

// Packs into rows no wider than `width`; returns the used height, or nothing if a box is wider.
std::optional<int> packRows(const std::vector<PackSize>& sizes, const std::vector<size_t>& order,
                            int width, int padding, std::vector<PackPlace>& places) {
    int x = padding;
    int y = padding;
    int rowHeight = 0;
    for (size_t index : order) {
        const PackSize& size = sizes[index];
        if (size.width + 2 * padding > width) {
            return std::nullopt;
        }
        // With width 16 and padding 1, boxes 6 wide land at x = 1 and x = 8; the third would need
        // 15 + 6 + 1 = 22, so it starts a new row.
        if (x + size.width + padding > width) {
            y += rowHeight + padding;
            x = padding;
            rowHeight = 0;
        }
        places[index] = {x, y};
        x += size.width + padding;
        rowHeight = std::max(rowHeight, size.height);
    }
    return y + rowHeight + padding;
}

}  // namespace

std::optional<PackResult> packShelves(const std::vector<PackSize>& sizes, int padding) {
    for (const PackSize& size : sizes) {
        if (size.width <= 0 || size.height <= 0 || size.width + 2 * padding > kMaxAtlasSide ||
            size.height + 2 * padding > kMaxAtlasSide) {
            return std::nullopt;
        }
    }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

    PackResult result;
    result.places.resize(sizes.size());
    for (int width = 16; width <= kMaxAtlasSide; width *= 2) {
        std::optional<int> used = packRows(sizes, order, width, padding, result.places);
        if (!used) {
            continue;
        }
        // A layout taller than wide is retried at double the width until the limit, where only the
        // height decides.
        if (*used <= width || width == kMaxAtlasSide) {
            if (*used > kMaxAtlasSide) {
                return std::nullopt;
            }
            result.width = width;
            result.height = nextPowerOfTwo(*used);
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace wildhop::assetc
