/*
 * Ranks layer names by their place in the list and orders draw keys by comparing their fields in
 * turn.
 */
#include "platform/sdl/DrawOrder.h"

#include <algorithm>
#include <tuple>

namespace wildhop {

SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
    auto it = std::find(names_.begin(), names_.end(), "Default");
    // With no "Default" in the list, unknown names share rank 0, the backmost layer.
    defaultRank_ = it == names_.end() ? 0 : static_cast<int>(it - names_.begin());
}

int SortingLayers::rank(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? defaultRank_ : static_cast<int>(it - names_.begin());
}

void sortDrawKeys(std::vector<DrawKey>& keys) {
    // std::sort is not stable, so item comes last to settle equal keys.
    std::sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
        return std::tie(a.layerRank, a.order, a.sequence, a.item) <
               std::tie(b.layerRank, b.order, b.sequence, b.item);
    });
}

}  // namespace wildhop
