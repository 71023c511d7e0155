#include "platform/ui/PixelText.h"

#include <algorithm>

namespace wildhop {

namespace {

// A line in the making: glyphs placed from x = 0, and where its last space stood.
struct Line {
    std::vector<PixelTextLayout::Glyph> glyphs;
    int width = 0;  // to the end of the last glyph
    int pen = 0;    // where the next glyph starts
};

}  // namespace

PixelTextLayout PixelTextLayout::of(std::string_view text,
                                    const std::function<int(char)>& glyphWidth, int wrapWidth) {
    PixelTextLayout out;
    auto widthOf = [&](char& c) {
        int w = glyphWidth(c);
        if (w < 0) {
            c = '?';
            w = std::max(0, glyphWidth(c));
        }
        return w;
    };
    int lines = 0;
    auto finish = [&](Line& line) {
        for (Glyph g : line.glyphs) {
            g.y = lines * kLineHeight;
            out.glyphs.push_back(g);
        }
        out.width = std::max(out.width, line.width);
        ++lines;
        line = Line{};
    };
    Line line;
    size_t i = 0;
    while (i <= text.size()) {
        if (i == text.size() || text[i] == '\n') {
            finish(line);
            ++i;
            continue;
        }
        if (text[i] == ' ') {
            char space = ' ';
            line.pen += widthOf(space) + 1;
            ++i;
            continue;
        }
        // The next word, measured as a whole so that it moves to a new line in one piece.
        size_t end = i;
        int wordWidth = 0;
        std::vector<Glyph> word;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
            char c = text[end];
            if (static_cast<unsigned char>(c) < 32) {
                c = ' ';
            }
            const int w = widthOf(c);
            word.push_back({c, wordWidth, 0});
            wordWidth += w + 1;
            ++end;
        }
        wordWidth = std::max(0, wordWidth - 1);
        if (wrapWidth > 0 && !line.glyphs.empty() && line.pen + wordWidth > wrapWidth) {
            finish(line);
        }
        for (Glyph g : word) {
            g.x += line.pen;
            line.glyphs.push_back(g);
        }
        line.width = line.pen + wordWidth;
        line.pen += wordWidth + 1;
        i = end;
    }
    out.height = lines > 0 ? (lines - 1) * kLineHeight + kGlyphHeight : 0;
    return out;
}

}  // namespace wildhop
