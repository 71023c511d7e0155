#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Sprite.h"

namespace wildhop::assetc {
namespace {

SpriteSheet gameSheet(const std::string& name) {
    const auto path =
        std::filesystem::path(WILDHOP_SOURCE_DIR) / "assets/sprites" / (name + ".sprite");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    SourceErrors errors;
    SpriteSheet sheet = parseSpriteSheet(text.str(), name, path.string(), errors);
    EXPECT_TRUE(errors.empty()) << errors.front().text();
    return sheet;
}

// Pieces of a frame that are not clear, counted as 4-connected groups.
int opaquePieces(const SpriteFrame& f) {
    std::vector<int> seen(static_cast<size_t>(f.width * f.height), 0);
    auto opaque = [&](int x, int y) {
        return f.rgba[static_cast<size_t>((y * f.width + x) * 4 + 3)] > 0;
    };
    int pieces = 0;
    for (int start = 0; start < f.width * f.height; ++start) {
        if (seen[static_cast<size_t>(start)] || !opaque(start % f.width, start / f.width)) {
            continue;
        }
        ++pieces;
        std::vector<int> todo{start};
        seen[static_cast<size_t>(start)] = 1;
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            const int x = at % f.width, y = at / f.width;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= f.width || n[1] >= f.height) {
                    continue;
                }
                const int i = n[1] * f.width + n[0];
                if (!seen[static_cast<size_t>(i)] && opaque(n[0], n[1])) {
                    seen[static_cast<size_t>(i)] = 1;
                    todo.push_back(i);
                }
            }
        }
    }
    return pieces;
}

// A cloud of the sky is the cloud alone: no specks around it that would outline its tile.
TEST(GameArt, EachCloudIsOnePieceOnAClearTile) {
    const SpriteSheet sky = gameSheet("sky");
    ASSERT_FALSE(sky.frames.empty());
    for (const SpriteFrame& f : sky.frames) {
        EXPECT_EQ(opaquePieces(f), 1) << f.name;
        int edge = 0;
        for (int x = 0; x < f.width; ++x) {
            for (int y = 0; y < f.height; ++y) {
                const bool onEdge = x == 0 || y == 0 || x == f.width - 1 || y == f.height - 1;
                edge += onEdge && f.rgba[static_cast<size_t>((y * f.width + x) * 4 + 3)] > 0;
            }
        }
        EXPECT_EQ(edge, 0) << f.name << ": the tile's edge is drawn";
    }
}

// The pixel font has a glyph for every printable character, each nine pixels high with one
// font pixel a unit, so labels can say anything the game writes.
TEST(GameArt, ThePixelFontCoversPrintableText) {
    const SpriteSheet font = gameSheet("font");
    EXPECT_EQ(font.pixelsPerUnit, 1);
    for (int code = 33; code <= 126; ++code) {  // the space is a gap, not a glyph
        const std::string name = "c" + std::to_string(code);
        const auto it = std::find_if(font.frames.begin(), font.frames.end(),
                                     [&](const SpriteFrame& f) { return f.name == name; });
        ASSERT_NE(it, font.frames.end()) << "no glyph for '" << static_cast<char>(code) << "'";
        EXPECT_EQ(it->height, 9) << name;
        EXPECT_GT(it->width, 0) << name;
    }
}

}  // namespace
}  // namespace wildhop::assetc
