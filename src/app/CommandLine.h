#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wildhop {

/// What the command line asked for.
struct CommandLine {
    bool headless = false;
    std::string scene;
    int frames = -1;  // -1: until the window closes (or the default headless length)
    uint64_t seed = 0;
    std::string inputFile;
    std::string prefsPath;
    std::vector<std::pair<std::string, int32_t>> setPrefs;
    bool dumpPrefs = false;
    bool log = false;
    bool help = false;
    bool checkContent = false;
    bool levelReport = false;  // one line per level scene, then exit
    std::string contentDir;    // empty: the game's own content folder
    std::string screenshot;    // PNG of the last frame of a windowed run
    int windowWidth = 1280;    // window size in screen points
    int windowHeight = 720;
    std::string assetsDir;  // empty: the build's compiled assets
    std::string adsFile;    // empty: ads.json of the content folder
};

/// Parses argv; on a bad argument returns nothing and fills `error` with one line.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);

/// The usage text printed by --help.
const char* usageText();

}  // namespace wildhop
