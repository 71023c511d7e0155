/*
 * Tests the two steps that make the sprite atlas: packShelves, which finds a place for each box,
 * and buildAtlas, which copies frames into one image and lists them by name. expectValidPacking
 * checks the rules of a packing instead of exact positions, so the placing method can change
 * without breaking those tests. Pixel checks use solidFrame, whose pixels reveal where they came
 * from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Packer.h"

namespace wildhop::assetc {
namespace {

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64. Zero
// would pass that test too, hence the first condition.
bool isPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

// Checks the placements: inside the atlas with a clear margin, and apart by `padding`.
void expectValidPacking(const std::vector<PackSize>& sizes, const PackResult& result, int padding) {
    // places[i] belongs to sizes[i], so the counts must agree before the loops index both. A
    // failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(result.places.size(), sizes.size());
    EXPECT_TRUE(isPowerOfTwo(result.width)) << result.width;
    EXPECT_TRUE(isPowerOfTwo(result.height)) << result.height;
    EXPECT_LE(result.width, kMaxAtlasSide);
    EXPECT_LE(result.height, kMaxAtlasSide);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackPlace& a = result.places[i];
        EXPECT_GE(a.x, padding) << i;
        EXPECT_GE(a.y, padding) << i;
        EXPECT_LE(a.x + sizes[i].width + padding, result.width) << i;
        EXPECT_LE(a.y + sizes[i].height + padding, result.height) << i;
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const PackPlace& b = result.places[j];
            // A gap of `padding` along one axis is enough. With padding 1, a box 16 wide at x = 1
            // lets its right neighbour start at 1 + 16 + 1 = 18 or later.
            bool apart =
                a.x + sizes[i].width + padding <= b.x || b.x + sizes[j].width + padding <= a.x ||
                a.y + sizes[i].height + padding <= b.y || b.y + sizes[j].height + padding <= a.y;
            EXPECT_TRUE(apart) << "boxes " << i << " and " << j << " touch or overlap";
        }
    }
}

// Sizes from a fixed linear congruential sequence, so the case is the same on every run.
std::vector<PackSize> mixedSizes(int count, int largest) {
    std::vector<PackSize> sizes;
    uint32_t state = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform.
        state = state * 1103515245u + 12345u;
        // The remainder plus 1 lies in 1 to `largest`; a side of 0 would be refused by the packer.
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(largest)) + 1;
    };
    for (int i = 0; i < count; ++i) {
        int w = next();
        sizes.push_back({w, next()});
    }
    return sizes;
}

TEST(AssetPacker, PlacesEveryBoxApartInsideTheAtlas) {
    struct Case {
        const char* what;
        std::vector<PackSize> sizes;
    };
    // The box of kMaxAtlasSide - 2 fills the width exactly once a margin of 1 is added on both
    // sides. An empty list must still give an atlas with sides of at least 1, since 0 is not a
    // power of two.
    const std::vector<Case> cases = {
        {"one box", {{16, 16}}},
        {"a row of equal tiles", std::vector<PackSize>(40, {16, 16})},
        {"mixed", mixedSizes(120, 48)},
        {"tall and flat", {{8, 200}, {200, 8}, {1, 1}, {64, 64}, {3, 90}}},
        {"one box as wide as allowed", {{kMaxAtlasSide - 2, 4}, {10, 10}}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<PackResult> result = packShelves(c.sizes, 1);
        ASSERT_TRUE(result.has_value());
        expectValidPacking(c.sizes, *result, 1);
    }
}

TEST(AssetPacker, KeepsTheAtlasRoughlySquare) {
    std::optional<PackResult> result = packShelves(std::vector<PackSize>(64, {16, 16}), 1);
    ASSERT_TRUE(result.has_value());
    // 64 tiles of 17 × 17 need 18 496 px²; 256 × 128 fits them, 512 × 64 is what a bad rule gives.
    EXPECT_EQ(result->width, 256);
    // A row 256 wide holds (256 - 1) / 17 = 15 tiles, so 64 tiles take 5 rows. Those need 5 × 17 +
    // 1 = 86 pixels, and the next power of two is 128.
    EXPECT_EQ(result->height, 128);
}

TEST(AssetPacker, RefusesWhatCannotFit) {
    // A box as wide as the limit leaves no room for its margins. In the last case 80 × 500 × 500
    // is 20000000 pixels, against 16777216 in the largest atlas.
    EXPECT_FALSE(packShelves({{kMaxAtlasSide, 4}}, 1).has_value());
    EXPECT_FALSE(packShelves({{4, kMaxAtlasSide + 10}}, 1).has_value());
    EXPECT_FALSE(packShelves({{0, 4}}, 1).has_value());
    // Each fits alone; together they need more than 4096 × 4096.
    EXPECT_FALSE(packShelves(std::vector<PackSize>(80, {500, 500}), 1).has_value());
}

// `shade` tells frames apart and the pixel's index tells positions apart. The index is cut to a
// byte, so it repeats after 256 pixels; the largest frame here has 4 × 9 = 36.
SpriteFrame solidFrame(std::string name, int w, int h, uint8_t shade) {
    SpriteFrame frame;
    frame.name = std::move(name);
    frame.width = w;
    frame.height = h;
    for (int i = 0; i < w * h; ++i) {
        // Each pixel differs, so a shifted or flipped copy shows.
        frame.rgba.insert(frame.rgba.end(), {shade, static_cast<uint8_t>(i), 7, 255});
    }
    return frame;
}

TEST(AssetAtlas, CopiesEachFrameToItsPlaceSortedByName) {
    // Sheets and frames are given out of name order, so the expected order below comes about only
    // by sorting.
    SpriteSheet b{"b", 32, {solidFrame("walk", 5, 3, 10), solidFrame("idle", 4, 9, 20)}};
    SpriteSheet a{"a", 16, {solidFrame("z", 2, 2, 30)}};
    a.frames[0].pivotX = 0.25;
    a.frames[0].pivotY = 0;
    std::string error;
    std::optional<Atlas> atlas = buildAtlas({b, a}, error);
    ASSERT_TRUE(atlas.has_value()) << error;

    ASSERT_EQ(atlas->entries.size(), 3u);
    EXPECT_EQ(atlas->entries[0].name, "a/z");
    EXPECT_EQ(atlas->entries[1].name, "b/idle");
    EXPECT_EQ(atlas->entries[2].name, "b/walk");
    EXPECT_EQ(atlas->entries[0].pixelsPerUnit, 16);
    EXPECT_EQ(atlas->entries[1].pixelsPerUnit, 32);
    EXPECT_DOUBLE_EQ(atlas->entries[0].pivotX, 0.25);
    EXPECT_DOUBLE_EQ(atlas->entries[0].pivotY, 0.0);

    // Every atlas pixel is either exactly the frame pixel that belongs there or clear.
    const std::vector<const SpriteFrame*> frames = {&a.frames[0], &b.frames[1], &b.frames[0]};
    std::vector<bool> covered(static_cast<size_t>(atlas->width * atlas->height), false);
    // `frames` follows the sorted entries, which is why b's second frame, idle, stands before its
    // first, walk.
    for (size_t i = 0; i < frames.size(); ++i) {
        const AtlasEntry& entry = atlas->entries[i];
        ASSERT_EQ(entry.width, frames[i]->width);
        ASSERT_EQ(entry.height, frames[i]->height);
        for (int y = 0; y < entry.height; ++y) {
            for (int x = 0; x < entry.width; ++x) {
                size_t at = static_cast<size_t>((entry.y + y) * atlas->width + entry.x + x);
                // Marks the pixel as belonging to a frame, so the last loop can demand that the
                // rest are clear. Overlapping frames would already fail the comparison, since
                // their shades differ.
                covered[at] = true;
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(atlas->rgba[at * 4 + k],
                              frames[i]->rgba[(y * entry.width + x) * 4 + k])
                        << entry.name << " pixel " << x << "," << y;
                }
            }
        }
    }
    for (size_t at = 0; at < covered.size(); ++at) {
        if (!covered[at]) {
            ASSERT_EQ(atlas->rgba[at * 4 + 3], 0) << "stray pixel at " << at;
        }
    }
}

TEST(AssetAtlas, RefusesTheSameNameTwice) {
    SpriteSheet one{"hero", 16, {solidFrame("idle", 2, 2, 1)}};
    std::string error;
    // Giving one sheet twice is the shortest way to repeat a full name.
    EXPECT_FALSE(buildAtlas({one, one}, error).has_value());
    EXPECT_EQ(error, "sprite hero/idle is defined twice");
}

}  // namespace
}  // namespace wildhop::assetc
