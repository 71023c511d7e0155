/*
 * Loads asset folders into an AssetCatalog and checks the sprites and clips it then answers for,
 * or the error it keeps when a load fails. One test reads the folder the build produced; the
 * others write small folders to a temporary place, starting from a known good atlas and sound list
 * and spoiling one part. The lookups are made after load, and a failed load has to leave the
 * catalog empty with a one-line error. A later good load on the same catalog has to clear that
 * error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/AssetTestFiles.h"
#include "platform/assets/AssetCatalog.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;
using assettest::TempFolder;
using assettest::writeText;

TEST(AssetCatalog, LoadsTheBuildsOwnAssets) {
    AssetCatalog catalog;
    // This needs the built assets on disk; without them the test stops here and prints the
    // catalog's own error.
    ASSERT_TRUE(catalog.load(AssetCatalog::defaultFolder())) << catalog.error();
    EXPECT_TRUE(catalog.loaded());
    EXPECT_EQ(catalog.error(), "");

    const SpriteInfo* idle = catalog.sprite("player/idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->name, "player/idle");
    EXPECT_EQ(idle->w, 16);
    EXPECT_EQ(idle->h, 16);
    EXPECT_FLOAT_EQ(idle->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(idle->pivotY, 0.5f);
    EXPECT_FLOAT_EQ(idle->pixelsPerUnit, 16);
    // The right and bottom edges are exclusive, so a sprite may touch the atlas border: x 16 with
    // w 16 fits a width of 32.
    EXPECT_LE(idle->x + idle->w, catalog.atlasWidth());
    EXPECT_LE(idle->y + idle->h, catalog.atlasHeight());
    EXPECT_TRUE(fs::is_regular_file(catalog.atlasImage()));

    const SpriteInfo* flag = catalog.sprite("checkpoint/banner");
    ASSERT_NE(flag, nullptr);
    EXPECT_FLOAT_EQ(flag->pivotY, 0.0f);  // stands on its foot

    EXPECT_TRUE(catalog.hasSprite("ground/top_left"));
    // Names match whole and exactly: a leading part such as the folder name, or a trailing space,
    // finds nothing.
    EXPECT_FALSE(catalog.hasSprite("player"));
    EXPECT_FALSE(catalog.hasSprite("player/idle "));
    EXPECT_EQ(catalog.sprite("nobody/home"), nullptr);

    const ClipInfo* music = catalog.clip("level_music_a");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_GT(music->seconds, 10.0f);
    EXPECT_TRUE(fs::is_regular_file(music->file));
    const ClipInfo* jump = catalog.clip("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_FALSE(jump->loop);
    // Clips are looked up by their key in the sound list, not by the name of their file.
    EXPECT_FALSE(catalog.hasClip("jump.wav"));

    std::vector<std::string> names = catalog.spriteNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "coin/spin3"), names.end());
    std::vector<std::string> clips = catalog.clipNames();
    EXPECT_EQ(clips.size(),
              26u);  // the sound service's clip table: boss and monster sounds included
    EXPECT_TRUE(std::is_sorted(clips.begin(), clips.end()));
}

// The sheet sets 16 pixels per unit and the sprite sets 32 for itself, so a test can tell which of
// the two values was used.
const char* kGoodAtlas = R"({"pixelsPerUnit": 16, "image": "atlas.png", "width": 32,
    "height": 16, "sprites": {"hero/idle": {"x": 1, "y": 1, "w": 8, "h": 8, "pivotX": 0.5,
    "pivotY": 0, "pixelsPerUnit": 32}}})";
// The loop key is left out on purpose, to cover its default.
const char* kGoodSounds = R"({"beep": {"file": "sounds/beep.wav", "seconds": 0.25}})";

// A folder that loads, with one of its files replaced.
struct Folder {
    std::string atlas = kGoodAtlas;
    std::string sounds = kGoodSounds;
    bool image = true;
    bool wav = true;

    void writeTo(const fs::path& path) const {
        fs::create_directories(path);
        // An empty string means the file is not written at all, which is how the missing-file
        // cases are made; a file of zero length can't be expressed this way.
        if (!atlas.empty()) {
            writeText(path / "atlas.json", atlas);
        }
        if (!sounds.empty()) {
            writeText(path / "sounds.json", sounds);
        }
        // The text is no real image, and the good folder still loads with it, so load checks that
        // the file is there without decoding it. The same holds for the wav below.
        if (image) {
            writeText(path / "atlas.png", "png");
        }
        if (wav) {
            writeText(path / "sounds" / "beep.wav", "wav");
        }
    }
};

TEST(AssetCatalog, ReadsEveryFieldOfAHandWrittenFolder) {
    TempFolder temp;
    Folder{}.writeTo(temp.path());
    AssetCatalog catalog;
    ASSERT_TRUE(catalog.load(temp.path())) << catalog.error();
    const SpriteInfo* hero = catalog.sprite("hero/idle");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->x, 1);
    EXPECT_EQ(hero->y, 1);
    EXPECT_EQ(hero->w, 8);
    EXPECT_EQ(hero->h, 8);
    EXPECT_FLOAT_EQ(hero->pivotY, 0.0f);
    // The sprite's own 32 wins over the sheet's 16.
    EXPECT_FLOAT_EQ(hero->pixelsPerUnit, 32);
    EXPECT_EQ(catalog.atlasWidth(), 32);
    EXPECT_EQ(catalog.atlasImage(), temp.path() / "atlas.png");
    const ClipInfo* beep = catalog.clip("beep");
    ASSERT_NE(beep, nullptr);
    // The file path in the list is relative to the asset folder, and the catalog hands it back
    // already joined to that folder.
    EXPECT_EQ(beep->file, temp.path() / "sounds" / "beep.wav");
    EXPECT_FLOAT_EQ(beep->seconds, 0.25f);
    EXPECT_FALSE(beep->loop);  // absent means a one-shot
}

TEST(AssetCatalog, ReportsBadOrMissingFilesAsOneLine) {
    struct Case {
        const char* what;
        Folder folder;
        std::string expected;  // the end of the error line, after the folder
    };
    // Wraps one sprite body, under the name s, in an otherwise valid 32x16 sheet, so that the
    // sprite is the part the error has to point at.
    auto atlasWith = [](std::string sprite) {
        return std::string(
                   R"({"pixelsPerUnit": 16, "width": 32, "height": 16, "sprites": {"s": )") +
               sprite + "}}";
    };
    auto soundsWith = [](std::string clip) { return R"({"beep": )" + clip + "}"; };
    // Each row overrides one member of Folder and keeps the good defaults for the rest, so one
    // fault is present at a time. In the row outside the atlas, x 30 plus w 4 reaches 34, past the
    // width of 32, though x itself is inside.
    const std::vector<Case> cases = {
        {"no atlas.json",
         {.atlas = ""},
         "atlas.json: cannot open the file (were the assets built?)"},
        {"atlas.json cut short",
         {.atlas = R"({"width": 32, "sprites": {)"},
         "atlas.json: not valid JSON"},
        {"atlas.json is a list",
         {.atlas = "[1, 2]"},
         "atlas.json: expected a JSON object at the top"},
        {"no width",
         {.atlas = R"({"height": 4, "pixelsPerUnit": 16, "sprites": {}})"},
         "atlas.json: width: missing"},
        {"width as text",
         {.atlas = R"({"width": "32", "height": 4, "pixelsPerUnit": 16, "sprites": {}})"},
         "atlas.json: width: expected a whole number of at least 1"},
        {"no sprites",
         {.atlas = R"({"width": 32, "height": 4, "pixelsPerUnit": 16})"},
         "atlas.json: sprites: expected an object of sprites by name"},
        {"sprite not an object",
         {.atlas = atlasWith("3")},
         "atlas.json: sprite 's': expected an object"},
        {"negative x",
         {.atlas = atlasWith(R"({"x": -1, "y": 0, "w": 4, "h": 4, "pivotX": 0, "pivotY": 0})")},
         "atlas.json: sprite 's': x: expected a whole number of at least 0"},
        {"zero width",
         {.atlas = atlasWith(R"({"x": 0, "y": 0, "w": 0, "h": 4, "pivotX": 0, "pivotY": 0})")},
         "atlas.json: sprite 's': w: expected a whole number of at least 1"},
        {"pivot as text",
         {.atlas = atlasWith(R"({"x": 0, "y": 0, "w": 4, "h": 4, "pivotX": "mid", "pivotY": 0})")},
         "atlas.json: sprite 's': pivotX: expected a number"},
        {"no pivotY",
         {.atlas = atlasWith(R"({"x": 0, "y": 0, "w": 4, "h": 4, "pivotX": 0})")},
         "atlas.json: sprite 's': pivotY: missing"},
        {"outside the atlas",
         {.atlas = atlasWith(R"({"x": 30, "y": 0, "w": 4, "h": 4, "pivotX": 0, "pivotY": 0})")},
         "atlas.json: sprite 's': the rectangle reaches outside the 32x16 atlas"},
        {"zero pixels per unit",
         {.atlas = atlasWith(
              R"({"x": 0, "y": 0, "w": 4, "h": 4, "pivotX": 0, "pivotY": 0, "pixelsPerUnit": 0})")},
         "atlas.json: sprite 's': pixelsPerUnit: must be above 0"},
        {"no image", {.image = false}, "atlas.json: image: "},
        {"no sounds.json", {.sounds = ""}, "sounds.json: cannot open the file"},
        {"sounds.json not json", {.sounds = "beep = 1"}, "sounds.json: not valid JSON"},
        {"clip without file",
         {.sounds = soundsWith(R"({"seconds": 1})")},
         "sounds.json: clip 'beep': file: missing"},
        {"clip seconds as text",
         {.sounds = soundsWith(R"({"file": "sounds/beep.wav", "seconds": "1"})")},
         "sounds.json: clip 'beep': seconds: expected a number"},
        {"clip loop as number",
         {.sounds = soundsWith(R"({"file": "sounds/beep.wav", "seconds": 1, "loop": 1})")},
         "sounds.json: clip 'beep': loop: expected true or false"},
        {"clip file gone", {.wav = false}, "sounds.json: clip 'beep': file: "},
    };
    for (const Case& c : cases) {
        // Adds the row's name to every failure below, as the expectations themselves don't say
        // which row is running.
        SCOPED_TRACE(c.what);
        // A fresh folder for each row keeps files of an earlier row from filling in for the ones
        // this row leaves out.
        TempFolder temp;
        c.folder.writeTo(temp.path());
        AssetCatalog catalog;
        EXPECT_FALSE(catalog.load(temp.path()));
        EXPECT_FALSE(catalog.loaded());
        const std::string& error = catalog.error();
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Joining an empty path adds the trailing separator, so the head ends just before the file
        // name.
        std::string head = (temp.path() / "").string();
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a starts-with test.
        EXPECT_EQ(error.rfind(head, 0), 0u) << error;
        // A search, not a comparison with the end, because rows such as the missing image give
        // only the first part of the message and leave the rest open.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Nothing half-loaded is left to answer questions.
        EXPECT_TRUE(catalog.spriteNames().empty());
        EXPECT_TRUE(catalog.clipNames().empty());
        // This matters most in the rows with bad sounds: their atlas is good and does contain
        // hero/idle, so the sprites already read must be dropped again.
        EXPECT_EQ(catalog.sprite("hero/idle"), nullptr);
    }
}

TEST(AssetCatalog, AGoodLoadAfterABadOneClearsTheError) {
    TempFolder bad;
    TempFolder good;
    // The atlas here is valid and the sound list is cut short, so the load fails in its second
    // file.
    Folder{.sounds = "{"}.writeTo(bad.path());
    Folder{}.writeTo(good.path());
    AssetCatalog catalog;
    EXPECT_FALSE(catalog.load(bad.path()));
    EXPECT_FALSE(catalog.error().empty());
    // The same catalog object is used again; a new one would have no old error to clear.
    EXPECT_TRUE(catalog.load(good.path()));
    EXPECT_EQ(catalog.error(), "");
    EXPECT_TRUE(catalog.hasClip("beep"));
}

}  // namespace
}  // namespace wildhop
