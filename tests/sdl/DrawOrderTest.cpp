/*
 * Checks the order in which sprites are drawn: by the rank of their sorting layer, then by order
 * within the layer, then by creation sequence. SortingLayers turns names into ranks, and
 * sortDrawKeys sorts keys that carry them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/DrawOrder.h"

namespace wildhop {
namespace {

TEST(DrawOrder, LayersInSettingsOrderThenOrderThenCreation) {
    SortingLayers layers({"Default", "Ground", "Player", "Control"});
    struct Item {
        const char* name;
        const char* layer;
        int order;
        uint64_t sequence;
    };
    // The button's order of -5 still draws last, because its layer outranks any order.
    const Item items[] = {
        {"button", "Control", -5, 1}, {"player", "Player", 0, 2}, {"tiles", "Ground", 10, 3},
        {"sky", "Default", 0, 4},     {"coin", "Player", -1, 5},  {"enemy", "Player", 0, 6},
        {"typo", "Playr", 100, 7},  // an unknown layer draws with Default
        {"cloud", "Default", 0, 0},
    };
    std::vector<DrawKey> keys;
    for (uint32_t i = 0; i < std::size(items); ++i) {
        // The last field keeps the item's index, which leads back to its name after sorting.
        keys.push_back({layers.rank(items[i].layer), items[i].order, items[i].sequence, i});
    }
    sortDrawKeys(keys);
    std::vector<std::string> drawn;
    for (const DrawKey& k : keys) {
        drawn.push_back(items[k.item].name);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"cloud", "sky", "typo", "tiles", "coin", "player",
                                               "enemy", "button"}));
}

TEST(DrawOrder, RanksComeFromTheSettingsList) {
    // Default sits second here, so an unknown layer must get rank 1, not simply the lowest.
    SortingLayers layers({"Back", "Default", "Front"});
    EXPECT_EQ(layers.rank("Back"), 0);
    EXPECT_EQ(layers.rank("Front"), 2);
    EXPECT_EQ(layers.rank("Missing"), layers.rank("Default"));
}

}  // namespace
}  // namespace wildhop
