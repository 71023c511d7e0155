#pragma once

#include <optional>
#include <vector>

namespace wildhop::assetc {

/// Largest atlas side in pixels; every GPU we ship on takes 4096.
inline constexpr int kMaxAtlasSide = 4096;

struct PackSize {
    int width = 0;
    int height = 0;
};

struct PackPlace {
    int x = 0;  // left edge, pixels from the atlas's left
    int y = 0;  // top edge, pixels from the atlas's top
};

struct PackResult {
    int width = 0;
    int height = 0;
    std::vector<PackPlace> places;  // in the order of the sizes given
};

/// Shelf packing: tallest first (ties keep the given order), left to right in rows.
/// `padding` clear pixels separate boxes from each other and from the atlas edges. The atlas
/// sides are powers of two, the width the smallest that makes it no taller than wide.
/// Nothing when the boxes cannot fit in kMaxAtlasSide × kMaxAtlasSide.
std::optional<PackResult> packShelves(const std::vector<PackSize>& sizes, int padding);

}  // namespace wildhop::assetc
