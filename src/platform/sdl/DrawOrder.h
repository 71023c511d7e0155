#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wildhop {

/// The drawing rank of each sorting layer, from the content settings' list (first is drawn
/// first, at the back). A name not in the list draws with "Default".
class SortingLayers {
public:
    explicit SortingLayers(std::vector<std::string> names);
    /// 0 for the first layer of the list.
    int rank(std::string_view name) const;

private:
    std::vector<std::string> names_;
    int defaultRank_ = 0;
};

/// What decides when a world item is drawn: its layer's rank, then its order in the layer,
/// then creation order (and the order items were listed in), so ties never flicker.
struct DrawKey {
    int layerRank = 0;
    int order = 0;
    uint64_t sequence = 0;
    /// Which item this is, for the caller.
    uint32_t item = 0;
};

/// Sorts back to front.
void sortDrawKeys(std::vector<DrawKey>& keys);

}  // namespace wildhop
