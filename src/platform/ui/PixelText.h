#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace wildhop {

/// Where the glyphs of a text in the game's pixel font go, in font pixels: glyphs are nine
/// pixels high (two of them under the baseline), one pixel apart, lines ten pixels apart.
/// Lines break at '\n' and, when a wrap width is given, before a word that would cross it.
struct PixelTextLayout {
    struct Glyph {
        char c;
        int x;  // from the left of the text block
        int y;  // from the top of the text block to the glyph's top
    };
    static constexpr int kGlyphHeight = 9;
    static constexpr int kLineHeight = 10;

    std::vector<Glyph> glyphs;
    int width = 0;   // the widest line
    int height = 0;  // all lines

    /// `glyphWidth` gives a printable character's width (negative: the font lacks it, and
    /// '?' stands in); `wrapWidth` 0 breaks at '\n' only.
    static PixelTextLayout of(std::string_view text, const std::function<int(char)>& glyphWidth,
                              int wrapWidth);
};

}  // namespace wildhop
