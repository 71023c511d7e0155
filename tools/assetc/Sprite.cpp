/*
 * Turns the text of a sprite sheet into frames of RGBA pixels, reporting problems and carrying on
 * so that one run can find several. Lines arrive already split into words and are sent on by their
 * first word: settings change the sheet or the open frame, and any other lone word is a pixel row.
 * Colors must come before the first frame, because rows are turned into pixels as soon as they are
 * read. A frame joins the sheet only when it is closed, by the next frame line or the end of the
 * text, and a broken one is dropped.
 */
#include "Sprite.h"

#include <array>
#include <optional>
#include <set>

#include "TextSource.h"

namespace wildhop::assetc {

namespace {

// The default is fully transparent, which is what a '.' pixel keeps in rowLine.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pivots may sit outside the frame (a hanging lamp pivots above itself), but not far outside.
constexpr double kPivotLimit = 4;

// Gives the value of a hex digit in either case, or -1 for another character, which parseColor
// takes as a bad color.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads two digits per channel: ff8000 gives 255, 128, 0 and keeps the preset alpha of 255, while
// ff800080 sets alpha to 128. The length is checked first because the loop reads word[i + 1].
std::optional<Rgba> parseColor(std::string_view word) {
    if (word.size() != 6 && word.size() != 8) {
        return std::nullopt;
    }
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < word.size(); i += 2) {
        int hi = hexDigit(word[i]);
        int lo = hexDigit(word[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Holds the state for one file. inFrame_ decides whether a pivot belongs to the sheet or to a
// frame, and whether a lone word can be a row. frameBroken_ silences further row errors in the
// open frame and keeps that frame out of the sheet.
class SheetParser {
public:
    SheetParser(std::string name, const std::string& file, SourceErrors& errors)
        : sink_(file, errors) {
        sheet_.name = std::move(name);
    }

    // The last frame is closed after the loop, since no further frame line will do it. The sheet
    // is moved out at the end, so a parser serves for one run.
    SpriteSheet run(std::string_view text, SourceErrors& errors) {
        for (const SourceLine& line : splitLines(text, sink_.file(), errors)) {
            handle(line);
        }
        finishFrame();
        // Said only of an otherwise clean file: after other errors it is mostly their echo.
        if (sheet_.frames.empty() && !sawFrame_ && sink_.count() == 0) {
            sink_.report(lastLineNumber(text), "no frames: a sheet needs `frame NAME` and rows");
        }
        return std::move(sheet_);
    }

private:
    // The keys are tested before rows, so a row spelled exactly like a key is read as that key.
    // Taking front() is valid because splitLines returns no line without words.
    void handle(const SourceLine& line) {
        std::string_view key = line.words.front();
        if (key == "frame") {
            frameLine(line);
        } else if (key == "color") {
            colorLine(line);
        } else if (key == "ppu") {
            ppuLine(line);
        } else if (key == "pivot") {
            pivotLine(line);
        } else if (line.words.size() == 1 && inFrame_) {
            rowLine(line, key);
        } else if (inFrame_) {
            if (!frameBroken_) {
                fail(line.number, "pixel rows cannot contain spaces (use '.' for clear)");
            }
        } else if (line.words.size() == 1) {
            sink_.report(line.number, "pixel row before any `frame NAME` line");
        } else {
            sink_.report(line.number,
                         "unknown key " + inQuotes(key) + " (expected ppu, pivot, color or frame)");
        }
    }

    // The previous frame has to be finished before the per-frame state is reset, or its pixels and
    // pivot would be lost.
    void frameLine(const SourceLine& line) {
        finishFrame();
        sawFrame_ = true;
        inFrame_ = true;
        frame_ = SpriteFrame{};
        frameLine_ = line.number;
        framePivot_.reset();
        framePivotSeen_ = false;
        // A broken frame line still opens a frame, so that its rows are not reported again.
        frameBroken_ = !expectArgs(line, 1, "frame NAME", sink_);
        if (frameBroken_) {
            return;
        }
        std::string_view name = line.words[1];
        if (!isAssetName(name)) {
            // A bad or repeated name is reported but does not break the frame, so its rows are
            // still checked.
            sink_.report(line.number, "frame name " + inQuotes(name) +
                                          " must be lowercase letters, digits, '_' or '-'");
        } else if (!frameNames_.insert(std::string(name)).second) {
            sink_.report(line.number, "frame " + inQuotes(name) + " is defined twice");
        }
        frame_.name = std::string(name);
    }

    void colorLine(const SourceLine& line) {
        if (sawFrame_) {
            sink_.report(line.number, "colors belong before the first frame");
            return;
        }
        if (!expectArgs(line, 2, "color CHAR RRGGBB[AA]", sink_)) {
            return;
        }
        std::string_view symbol = line.words[1];
        if (symbol.size() != 1) {
            sink_.report(line.number, "palette key " + inQuotes(symbol) + " must be one character");
            return;
        }
        if (symbol[0] == '.') {
            sink_.report(line.number, "'.' is always transparent and cannot be a palette key");
            return;
        }
        // char may be signed, so the cast keeps the index within 0 to 255 for the two 256-entry
        // tables.
        auto index = static_cast<unsigned char>(symbol[0]);
        if (defined_[index]) {
            sink_.report(line.number, "palette key " + inQuotes(symbol) + " is defined twice");
            return;
        }
        // A key with a bad color still counts as defined, so its rows are not reported too.
        defined_[index] = true;
        std::optional<Rgba> color = parseColor(line.words[2]);
        if (!color) {
            sink_.report(line.number, "color " + inQuotes(line.words[2]) +
                                          " must be 6 or 8 hex digits (RRGGBB or RRGGBBAA)");
            return;
        }
        palette_[index] = *color;
    }

    void ppuLine(const SourceLine& line) {
        if (sawFrame_) {
            sink_.report(line.number, "ppu belongs before the first frame (it is per file)");
            return;
        }
        if (sawPpu_) {
            sink_.report(line.number, "ppu is set twice");
            return;
        }
        // Set before the value is checked, so a second ppu line counts as a repeat even when the
        // first was bad.
        sawPpu_ = true;
        if (!expectArgs(line, 1, "ppu PIXELS_PER_UNIT", sink_)) {
            return;
        }
        std::optional<long> value = parseCount(line.words[1]);
        if (!value || *value < 1 || *value > 1024) {
            sink_.report(line.number, "ppu: " + inQuotes(line.words[1]) +
                                          " must be a whole number from 1 to 1024");
            return;
        }
        sheet_.pixelsPerUnit = static_cast<int>(*value);
    }

    // Before the first frame line a pivot is the default for the sheet; after it, the pivot
    // belongs to the open frame. seen and target are references chosen by inFrame_, so the same
    // checks serve both cases, and each frame may set its own pivot once.
    void pivotLine(const SourceLine& line) {
        bool& seen = inFrame_ ? framePivotSeen_ : sheetPivotSeen_;
        if (seen) {
            sink_.report(line.number, "pivot is set twice");
            return;
        }
        seen = true;
        std::optional<std::array<double, 2>>& target = inFrame_ ? framePivot_ : sheetPivot_;
        if (!expectArgs(line, 2, "pivot X Y", sink_)) {
            return;
        }
        auto x = readNumberArg(line, 1, -kPivotLimit, kPivotLimit, "pivot x", sink_);
        auto y = readNumberArg(line, 2, -kPivotLimit, kPivotLimit, "pivot y", sink_);
        // Both numbers must be good, otherwise the pivot stays unset rather than half filled.
        if (x && y) {
            target = std::array<double, 2>{*x, *y};
        }
    }

    // The first row, read while height is still 0, fixes the width, and later rows must match it.
    // A good row adds four bytes per pixel, so a finished frame holds width * height * 4 bytes:
    // two rows of 3 pixels make 24.
    void rowLine(const SourceLine& line, std::string_view row) {
        if (frameBroken_) {
            return;
        }
        if (frame_.height == 0 && row.size() > static_cast<size_t>(kMaxFrameSide)) {
            fail(line.number, "frame is " + std::to_string(row.size()) +
                                  " pixels wide; the largest allowed is " +
                                  std::to_string(kMaxFrameSide));
            return;
        }
        if (frame_.height > 0 && row.size() != static_cast<size_t>(frame_.width)) {
            fail(line.number, "ragged rows: this row is " + std::to_string(row.size()) +
                                  " pixels wide, the frame's first row is " +
                                  std::to_string(frame_.width));
            return;
        }
        // Tested before the row is added, so a frame of exactly kMaxFrameSide rows passes and the
        // next row fails.
        if (frame_.height == kMaxFrameSide) {
            fail(line.number,
                 "frame is more than " + std::to_string(kMaxFrameSide) + " pixels tall");
            return;
        }
        frame_.width = static_cast<int>(row.size());
        for (size_t column = 0; column < row.size(); ++column) {
            char c = row[column];
            Rgba color;
            if (c != '.') {
                auto index = static_cast<unsigned char>(c);
                if (!defined_[index]) {
                    // Pixels from earlier columns of this row are already in rgba. They go no
                    // further, because fail marks the frame broken and finishFrame then drops it.
                    fail(line.number, "unknown palette character '" + std::string(1, c) +
                                          "' in column " + std::to_string(column + 1));
                    return;
                }
                color = palette_[index];
            }
            frame_.rgba.insert(frame_.rgba.end(), {color.r, color.g, color.b, color.a});
        }
        ++frame_.height;
    }

    // One error per frame: the rows after a bad one would only repeat it.
    void fail(int line, std::string message) {
        sink_.report(line, std::move(message));
        frameBroken_ = true;
    }

    // Closes the open frame and does nothing when none is open, which is the case at the first
    // frame line.
    void finishFrame() {
        if (!inFrame_) {
            return;
        }
        inFrame_ = false;
        if (frame_.height == 0 && !frameBroken_) {
            sink_.report(frameLine_, "frame " + inQuotes(frame_.name) + " has no pixel rows");
            return;
        }
        if (frameBroken_) {
            return;
        }
        // The frame's own pivot wins, then the sheet's, then the centre. The choice waits until
        // the frame closes because its pivot line may follow its rows.
        auto pivot = framePivot_ ? *framePivot_ : sheetPivot_.value_or(std::array{0.5, 0.5});
        frame_.pivotX = pivot[0];
        frame_.pivotY = pivot[1];
        // This leaves frame_ moved-from; frameLine assigns a fresh one before rows are read again.
        sheet_.frames.push_back(std::move(frame_));
    }

    ErrorSink sink_;
    SpriteSheet sheet_;
    // Both tables are indexed by the byte value of the palette character. A color of 00000000
    // looks the same as an unset entry, so defined_ is what tells them apart.
    std::array<Rgba, 256> palette_{};
    std::array<bool, 256> defined_{};
    // Names accepted so far, including those of frames that are dropped later, so a repeat is
    // caught either way.
    std::set<std::string> frameNames_;
    std::optional<std::array<double, 2>> sheetPivot_;
    std::optional<std::array<double, 2>> framePivot_;
    SpriteFrame frame_;
    int frameLine_ = 0;
    bool inFrame_ = false;
    bool sawFrame_ = false;
    bool sawPpu_ = false;
    bool sheetPivotSeen_ = false;
    bool framePivotSeen_ = false;
    bool frameBroken_ = false;
};

}  // namespace

SpriteSheet parseSpriteSheet(std::string_view text, std::string name, const std::string& file,
                             SourceErrors& errors) {
    SheetParser parser(std::move(name), file, errors);
    return parser.run(text, errors);
}

}  // namespace wildhop::assetc
