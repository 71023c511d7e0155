#include <gtest/gtest.h>

#include "platform/ui/PixelText.h"

namespace wildhop {
namespace {

// Every glyph five pixels wide except 'i' (one) and the space (three); no '~'.
int width(char c) {
    // A negative width reports that the font lacks the glyph.
    if (c == '~') {
        return -1;
    }
    return c == 'i' ? 1 : c == ' ' ? 3 : 5;
}

TEST(PixelText, PlacesGlyphsOnePixelApartAndSpacesByTheirWidth) {
    const PixelTextLayout t = PixelTextLayout::of("Hi ab", width, 0);
    ASSERT_EQ(t.glyphs.size(), 4u);
    EXPECT_EQ(t.glyphs[0].x, 0);
    EXPECT_EQ(t.glyphs[1].x, 6);
    // 'i' takes 1 + 1 pixels and the space 3 + 1, so 'a' starts at 6 + 2 + 4 = 12. The space moves
    // the position without adding a glyph.
    EXPECT_EQ(t.glyphs[2].x, 6 + 2 + 4) << "after 'i' and a space of three";
    EXPECT_EQ(t.glyphs[3].x, 12 + 6);
    EXPECT_EQ(t.width, 18 + 5);
    EXPECT_EQ(t.height, 9);
}

TEST(PixelText, BreaksAtNewlinesAndBeforeAWordThatCrossesTheWrapWidth) {
    const PixelTextLayout lines = PixelTextLayout::of("ab\ncd", width, 0);
    ASSERT_EQ(lines.glyphs.size(), 4u);
    EXPECT_EQ(lines.glyphs[2].x, 0);
    EXPECT_EQ(lines.glyphs[2].y, 10);
    // The second line starts at 10 and is 9 high, so 10 + 9 = 19.
    EXPECT_EQ(lines.height, 19);

    // "aaa bbb": each word 17 pixels; together 17 + 4 + 17 = 38 > 30.
    const PixelTextLayout wrapped = PixelTextLayout::of("aaa bbb", width, 30);
    ASSERT_EQ(wrapped.glyphs.size(), 6u);
    EXPECT_EQ(wrapped.glyphs[3].x, 0);
    EXPECT_EQ(wrapped.glyphs[3].y, 10);
    EXPECT_EQ(wrapped.width, 17);
    EXPECT_EQ(PixelTextLayout::of("aaa bbb", width, 40).glyphs[3].y, 0) << "fits on one line";
    EXPECT_EQ(PixelTextLayout::of("aaaaaaaaaa", width, 20).height, 9)
        << "a word wider than the box stays on its line";
}

TEST(PixelText, AMissingGlyphShowsAsAQuestionMarkAndEmptyTextIsEmpty) {
    const PixelTextLayout t = PixelTextLayout::of("a~", width, 0);
    ASSERT_EQ(t.glyphs.size(), 2u);
    EXPECT_EQ(t.glyphs[1].c, '?');
    EXPECT_EQ(PixelTextLayout::of("", width, 0).glyphs.size(), 0u);
}

}  // namespace
}  // namespace wildhop
