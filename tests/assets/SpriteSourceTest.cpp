/*
 * Parses sprite sheets written as text, where characters stand for palette colors, and checks the
 * resulting RGBA frames, pivots and scale or the errors reported. A helper supplies the sheet and
 * file names, which come back in the sheet and in the error text. Valid sources are checked pixel
 * by pixel through a second helper; broken ones sit in a table whose rows must give exactly one
 * error at a known line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sprite.h"

namespace wildhop::assetc {
namespace {

SpriteSheet parse(const std::string& text, SourceErrors& errors) {
    return parseSpriteSheet(text, "sheet", "sheet.sprite", errors);
}

// Pixels lie row by row from the top, four bytes each, so (2, 1) in a frame 3 wide starts at (1 *
// 3 + 2) * 4 = byte 20. There is no bounds check: x and y must lie inside the frame.
std::vector<uint8_t> pixel(const SpriteFrame& frame, int x, int y) {
    auto at = frame.rgba.begin() + (y * frame.width + x) * 4;
    return {at, at + 4};
}

// A pivot before the first frame applies to the file, and one inside a frame overrides it for that
// frame: `stand` keeps 0.5 0 while `lean` gets 0.25 1. The last lines end in CRLF and the final
// row has a tab before it and a space after it; these are stripped, so `lean` is 2 pixels wide.
TEST(AssetSpriteSource, ReadsPaletteFramesAndPivots) {
    SourceErrors errors;
    SpriteSheet sheet = parse(
        "# a comment line\n"
        "ppu 32\n"
        "pivot 0.5 0   # feet on the ground\n"
        "color k 102030\n"
        "color r ff000080\n"
        "\n"
        "frame stand\n"
        "k.r\n"
        "rrk\n"
        "frame lean\r\n"
        "pivot 0.25 1\r\n"
        "\tkk \r\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    EXPECT_EQ(sheet.name, "sheet");
    EXPECT_EQ(sheet.pixelsPerUnit, 32);
    ASSERT_EQ(sheet.frames.size(), 2u);

    const SpriteFrame& stand = sheet.frames[0];
    EXPECT_EQ(stand.name, "stand");
    EXPECT_EQ(stand.width, 3);
    EXPECT_EQ(stand.height, 2);
    // Six hex digits mean full opacity, so 0xff is filled in as alpha; eight digits carry their
    // own, as `r` does with 80. A dot gives four zero bytes.
    EXPECT_EQ(pixel(stand, 0, 0), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xff}));
    EXPECT_EQ(pixel(stand, 1, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(pixel(stand, 2, 0), (std::vector<uint8_t>{0xff, 0, 0, 0x80}));
    EXPECT_EQ(pixel(stand, 2, 1), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xff}));
    EXPECT_DOUBLE_EQ(stand.pivotX, 0.5);
    EXPECT_DOUBLE_EQ(stand.pivotY, 0.0);

    const SpriteFrame& lean = sheet.frames[1];
    EXPECT_EQ(lean.width, 2);
    EXPECT_EQ(lean.height, 1);
    EXPECT_DOUBLE_EQ(lean.pivotX, 0.25);
    EXPECT_DOUBLE_EQ(lean.pivotY, 1.0);
}

TEST(AssetSpriteSource, DefaultsToSixteenPixelsPerUnitAndTheCentre) {
    SourceErrors errors;
    SpriteSheet sheet = parse("color a 000000\nframe one\na\n", errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(sheet.pixelsPerUnit, 16);
    ASSERT_EQ(sheet.frames.size(), 1u);
    EXPECT_DOUBLE_EQ(sheet.frames[0].pivotX, 0.5);
    EXPECT_DOUBLE_EQ(sheet.frames[0].pivotY, 0.5);
}

TEST(AssetSpriteSource, ErrorLinesNameFileAndLine) {
    SourceErrors errors;
    parse("color a 000000\nframe one\nab\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    // Lines and columns both count from 1: `b` is the second character of the third line.
    EXPECT_EQ(errors[0].text(), "sheet.sprite:3: unknown palette character 'b' in column 2");
}

// Unlike a table that allows follow-on errors, this one has no count field: one mistake must not
// set off further complaints.
struct BrokenSprite {
    const char* what;
    std::string text;
    int line;
    const char* message;
};

// Builds frames too tall to write out by hand; every row is the same, so height is the one thing
// wrong.
std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += row + "\n";
    }
    return text;
}

TEST(AssetSpriteSource, BrokenSourcesGiveOneErrorLineEach) {
    const std::string palette = "color a 112233\n";
    const std::vector<BrokenSprite> cases = {
        {"bad palette char", palette + "frame f\naza\n", 3, "unknown palette character 'z'"},
        {"ragged rows", palette + "frame f\naaaa\naaa\naaaa\n", 4,
         "ragged rows: this row is 3 pixels wide, the frame's first row is 4"},
        {"too wide", palette + "frame f\n" + std::string(513, 'a') + "\n", 3,
         "frame is 513 pixels wide; the largest allowed is 512"},
        {"too tall", palette + "frame f\n" + rows(513, "a"), 515,
         "frame is more than 512 pixels tall"},
        {"truncated after a frame line", palette + "frame f\naa\nframe g\n", 4,
         "frame 'g' has no pixel rows"},
        {"empty file", "", 1, "no frames"},
        {"palette only", palette + "color b 000000\n", 2, "no frames"},
        {"short color", "color a 12345\nframe f\na\n", 1, "must be 6 or 8 hex digits"},
        {"not hex", "color a 12345g\nframe f\na\n", 1, "must be 6 or 8 hex digits"},
        {"long palette key", "color ab 123456\nframe f\n.\n", 1, "must be one character"},
        {"dot as key", "color . 123456\nframe f\n.\n", 1, "'.' is always transparent"},
        {"key twice", palette + "color a 000000\nframe f\na\n", 2, "defined twice"},
        {"frame twice", palette + "frame f\na\nframe f\na\n", 4, "frame 'f' is defined twice"},
        {"frame name", palette + "frame Big\na\n", 2, "must be lowercase"},
        {"frame without name", palette + "frame\na\n", 2, "expected `frame NAME`"},
        {"color after frame", palette + "frame f\na\ncolor b 000000\n", 4,
         "colors belong before the first frame"},
        {"ppu zero", "ppu 0\n" + palette + "frame f\na\n", 1, "from 1 to 1024"},
        {"ppu huge", "ppu 4096\n" + palette + "frame f\na\n", 1, "from 1 to 1024"},
        {"ppu fraction", "ppu 1.5\n" + palette + "frame f\na\n", 1, "whole number"},
        {"ppu twice", "ppu 8\nppu 8\n" + palette + "frame f\na\n", 2, "ppu is set twice"},
        {"ppu after frame", palette + "frame f\na\nppu 8\n", 4, "per file"},
        {"pivot far away", "pivot 9 0\n" + palette + "frame f\na\n", 1,
         "pivot x: 9 is out of range -4 to 4"},
        {"pivot not a number", palette + "frame f\npivot 0.5 low\na\n", 3,
         "pivot y: 'low' is not a number"},
        {"pivot twice in a frame", palette + "frame f\npivot 0 0\npivot 1 1\na\n", 4,
         "pivot is set twice"},
        {"unknown key", "colour a 000000\nframe f\n.\n", 1, "unknown key 'colour'"},
        {"row outside a frame", palette + "aaa\n", 2, "pixel row before any `frame NAME` line"},
        {"row with a space", palette + "frame f\naa aa\n", 3, "cannot contain spaces"},
        {"non-ASCII byte", palette + "frame f\na\na\xc3\xa9\n", 4, "unexpected byte 0xc3"},
    };
    for (const BrokenSprite& c : cases) {
        SCOPED_TRACE(c.what);
        SourceErrors errors;
        parse(c.text, errors);
        // If the list is neither empty nor of size 1 it has at least two entries, so errors[1]
        // exists when this message is built, and it is the first unwanted one.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[1].text());
        EXPECT_EQ(errors[0].file, "sheet.sprite");
        EXPECT_EQ(errors[0].line, c.line) << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
    }
}

}  // namespace
}  // namespace wildhop::assetc
