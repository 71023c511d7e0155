/*
 * Tests the asset compiler in two ways: as the separate program the build runs, for its exit
 * status, error output and written files, and through compileAssets, for results held in memory.
 * runCompiler covers the first way and filesUnder reads back what it wrote. Tests that need
 * special sources or an output folder work in a TempFolder, while those that inspect the game's
 * own assets share the one result of starterSet.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Compiler.h"
#include "assets/AssetTestFiles.h"

namespace wildhop::assetc {
namespace {

namespace fs = std::filesystem;
using assettest::readBytes;
using assettest::readText;
using assettest::TempFolder;
using assettest::writeText;

// Only read by the tests; the ones that need broken or vanishing sources write their own.
const fs::path kSources = fs::path(WILDHOP_SOURCE_DIR) / "assets";

// A status of -1 stands for a run that did not exit normally, for example one ended by a signal,
// so it matches neither the 0 nor the 1 the tests expect.
struct CompilerRun {
    int status = -1;
    std::string errors;
};

// Runs the compiler the way the build does; its error output is collected.
CompilerRun runCompiler(const fs::path& sources, const fs::path& out) {
    // The log lies beside the output folder and takes its name, "one.log" for "one". Two runs in
    // the same temp folder therefore keep separate logs, and filesUnder does not count a log as
    // output.
    fs::path log = out.parent_path() / (out.filename().string() + ".log");
    // The quotes keep paths with spaces in one piece. The shell opens the log before it starts the
    // compiler, so the parent of `out` must already exist.
    std::string command = std::string("'") + WILDHOP_ASSETC + "' '" + sources.string() + "' '" +
                          out.string() + "' 2>'" + log.string() + "'";
    CompilerRun run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256, and WEXITSTATUS turns it back into 1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.errors = readText(log);
    return run;
}

// Maps the path relative to `root` to the file's bytes, so two output folders with different names
// can be compared key by key. Folders themselves are not recorded. A missing root makes the
// iterator throw, so callers check that the build succeeded first.
std::map<std::string, std::vector<uint8_t>> filesUnder(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = readBytes(entry.path());
        }
    }
    return files;
}

TEST(AssetBuild, TheSameSourcesGiveTheSameBytes) {
    TempFolder temp;
    CompilerRun first = runCompiler(kSources, temp.path() / "one");
    CompilerRun second = runCompiler(kSources, temp.path() / "two");
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(second.status, 0) << second.errors;
    auto one = filesUnder(temp.path() / "one");
    auto two = filesUnder(temp.path() / "two");
    // Two empty outputs would compare equal and prove nothing.
    ASSERT_FALSE(one.empty());
    // Equal counts, together with finding each name of the first build in the second, mean that
    // neither build has a file the other lacks.
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        ASSERT_TRUE(two.contains(name)) << name;
        // Comparing inside EXPECT_TRUE keeps the raw bytes out of the failure message.
        EXPECT_TRUE(bytes == two.at(name)) << name << " differs between two builds";
    }
}

// The real sources, compiled once for the tests that only read the result.
const CompileResult& starterSet() {
    // Compiled at the first call and kept until the process ends. Errors are not checked here, so
    // a test must look at `errors` before it relies on `files`.
    static const CompileResult result = compileAssets(kSources);
    return result;
}

TEST(AssetBuild, TheStarterSetHasEverySpriteAndClipTheGameNeeds) {
    const CompileResult& result = starterSet();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().text();
    const auto& files = result.files;
    nlohmann::json atlas = nlohmann::json::parse(files.at("atlas.json"));
    nlohmann::json sounds = nlohmann::json::parse(files.at("sounds.json"));

    // A name is the sheet, a slash and the frame within that sheet. The check runs one way: a
    // sprite missing from the atlas fails, an extra one in it passes.
    const std::vector<std::string> sprites = {
        "player/idle",    "player/run1",     "player/run2",      "player/run3",   "player/run4",
        "player/jump",    "player/cling",    "player/fire",      "player/hurt",   "mushroom/walk1",
        "mushroom/walk2", "mushroom/die",    "coin/spin1",       "coin/spin2",    "coin/spin3",
        "coin/spin4",     "star/idle",       "checkpoint/pole", "checkpoint/banner", "goal/pole", "goal/banner",
        "ground/top",     "ground/top_left", "ground/top_right", "ground/middle", "ground/left",
        "ground/right",   "bullet/seed",     "heart/full",       "heart/empty",   "icons/coin",
        "icons/bullet",   "ui/left",         "ui/right",         "ui/jump",       "ui/fire",
        "ui/pause",       "sky/tile"};
    for (const std::string& name : sprites) {
        EXPECT_TRUE(atlas["sprites"].contains(name)) << name;
    }

    // The sound service's clip table, index by index.
    const std::vector<std::string> clips = {
        "level_music_a", "level_music_b",  "jump",       "shot",       "enemy_killed",
        "player_death",  "player_hurt",    "coin",       "ammo",       "star",
        "brick_break",   "question_block", "checkpoint", "menu_music", "button_click",
        "bounce",        "power_up",       "level_won"};
    for (const std::string& name : clips) {
        ASSERT_TRUE(sounds.contains(name)) << name;
        // The description names the clip's output file, and that name must itself be a key of the
        // compiled files.
        const std::string file = sounds[name]["file"];
        ASSERT_TRUE(files.contains(file)) << file;
        // 44 header bytes, then two bytes a sample.
        double seconds = static_cast<double>(files.at(file).size() - 44) / 2 / 22050;
        // A file of 44144 bytes holds 44100 bytes of sound, so 22050 samples, which is 1 second at
        // 22050 samples a second. The tolerance of 0.0001 s is about two samples and leaves room
        // for rounding in the JSON.
        EXPECT_NEAR(sounds[name]["seconds"].get<double>(), seconds, 1e-4) << name;
    }
    for (const char* music : {"level_music_a", "level_music_b", "menu_music"}) {
        EXPECT_TRUE(sounds[music]["loop"].get<bool>()) << music;
    }
    // The opposite case, so a compiler that marked every clip as looping would fail.
    EXPECT_FALSE(sounds["level_won"]["loop"].get<bool>());
}

TEST(AssetBuild, TheAtlasImageMatchesItsDescription) {
    const CompileResult& result = starterSet();
    ASSERT_TRUE(result.errors.empty());
    const std::vector<uint8_t>& png = result.files.at("atlas.png");
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for four channels whatever the file holds, which the index arithmetic below
    // depends on. The pixels belong to this test until stbi_image_free; the checks between are
    // EXPECTs, which carry on after a failure and so still reach it.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "atlas.png does not decode";
    nlohmann::json atlas = nlohmann::json::parse(result.files.at("atlas.json"));
    EXPECT_EQ(width, atlas["width"].get<int>());
    EXPECT_EQ(height, atlas["height"].get<int>());
    // Every sprite has something drawn, and the row of pixels right above it is clear padding.
    for (const auto& [name, s] : atlas["sprites"].items()) {
        int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        int drawn = 0;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                // Adds 1 when the alpha byte, the fourth of the pixel, is not zero. In an atlas
                // 256 wide, column 3 of row 2 has its alpha at (2 × 256 + 3) × 4 + 3 = 2063.
                drawn += pixels[(row * width + col) * 4 + 3] != 0;
            }
        }
        EXPECT_GT(drawn, 0) << name;
        // Reads row y - 1, so it relies on no sprite starting in row 0; the margin around the
        // packed boxes provides that.
        for (int col = x; col < x + w; ++col) {
            EXPECT_EQ(pixels[((y - 1) * width + col) * 4 + 3], 0) << name;
        }
    }
    stbi_image_free(pixels);
}

TEST(AssetBuild, ABrokenSourceFailsTheBuildWithFileAndLine) {
    TempFolder temp;
    fs::path sources = temp.path() / "assets";
    writeText(sources / "sprites" / "box.sprite", "color a 000000\nframe f\naa\naq\n");
    writeText(sources / "sounds" / "buzz.sfx", "wave buzz\nduration 0.1\nfreq 200\n");
    writeText(sources / "music" / "tune.song", "instrument a\nwave sine\nchannel c a\nC4 Z4\n");
    fs::path out = temp.path() / "out";
    CompilerRun run = runCompiler(sources, out);
    // Exactly 1, so a crash (-1) or a program the shell cannot find (127) does not pass as a
    // reported error.
    EXPECT_EQ(run.status, 1);

    const std::regex shape(R"(^.+:[0-9]+: .+$)");
    // A set, because the order in which the files are reported does not matter.
    std::set<std::string> lines;
    size_t start = 0;
    while (start < run.errors.size()) {
        size_t end = run.errors.find('\n', start);
        // When the last line has no newline, `end` is npos; substr then takes the rest of the
        // text, and the step below moves `start` to the end to finish the loop.
        std::string line = run.errors.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
        lines.insert(line);
        start = end == std::string::npos ? run.errors.size() : end + 1;
    }
    EXPECT_EQ(lines, (std::set<std::string>{
                         (sources / "sprites" / "box.sprite").string() +
                             ":4: unknown palette character 'q' in column 2",
                         (sources / "sounds" / "buzz.sfx").string() +
                             ":1: unknown waveform 'buzz' (expected square, triangle, saw, "
                             "sine or noise)",
                         (sources / "music" / "tune.song").string() +
                             ":4: bad note 'Z4' (expected a rest r or a note like C4, F#3, Bb5, "
                             "optionally :LENGTH in beats such as :2 or :1/2)",
                     }));
    EXPECT_FALSE(fs::exists(out / "atlas.json")) << "a failed build must not leave outputs";
}

TEST(AssetBuild, NamesMustBeUsableAndUnique) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        // A piece the error text must contain, not the whole of it.
        std::string error;
    };
    const std::string sfx = "wave sine\nduration 0.1\nfreq 300\n";
    const std::string song = "instrument a\nwave sine\nchannel c a\nC4\n";
    // Apart from the point under test the sources are valid, so one error is expected from each
    // case. The large file adds 5 × 2^20 = 5242880 '#' characters to a good effect, which takes it
    // past 4 MiB = 4194304 bytes.
    const std::vector<Case> cases = {
        {"an effect and a song share a name",
         {{"sounds/ding.sfx", sfx}, {"music/ding.song", song}},
         "music/ding.song:1: clip name 'ding' is taken by"},
        {"capital letters in a file name",
         {{"sprites/Hero.sprite", "color a 000000\nframe f\na\n"}},
         "sprites/Hero.sprite:1: file name 'Hero' must be lowercase"},
        {"a huge source file",
         {{"sounds/big.sfx", sfx + std::string(5u << 20, '#')}},
         "sounds/big.sfx:1: the file is larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        for (const auto& [name, text] : c.files) {
            writeText(temp.path() / name, text);
        }
        CompileResult result = compileAssets(temp.path());
        ASSERT_EQ(result.errors.size(), 1u);
        std::string text = result.errors[0].text();
        EXPECT_NE(text.find(c.error), std::string::npos) << text;
        // In the first case the effect is fine by itself, yet one error anywhere withholds the
        // whole output.
        EXPECT_TRUE(result.files.empty());
    }
}

TEST(AssetBuild, WritingDropsClipsWhoseSourceIsGone) {
    TempFolder temp;
    fs::path sources = temp.path() / "assets";
    writeText(sources / "sounds" / "old.sfx", "wave sine\nduration 0.1\nfreq 300\n");
    writeText(sources / "sounds" / "new.sfx", "wave sine\nduration 0.1\nfreq 400\n");
    fs::path out = temp.path() / "out";
    // Runs the program twice into the same folder, because removing leftovers happens on disk and
    // compileAssets only hands back a result in memory.
    ASSERT_EQ(runCompiler(sources, out).status, 0);
    // Shows that the clip was there, without which its absence after the second run would mean
    // nothing.
    ASSERT_TRUE(fs::exists(out / "sounds" / "old.wav"));

    fs::remove(sources / "sounds" / "old.sfx");
    ASSERT_EQ(runCompiler(sources, out).status, 0);
    EXPECT_FALSE(fs::exists(out / "sounds" / "old.wav"));
    EXPECT_TRUE(fs::exists(out / "sounds" / "new.wav"));
    nlohmann::json sounds = nlohmann::json::parse(readText(out / "sounds.json"));
    EXPECT_FALSE(sounds.contains("old"));
    EXPECT_TRUE(sounds.contains("new"));
}

}  // namespace
}  // namespace wildhop::assetc
