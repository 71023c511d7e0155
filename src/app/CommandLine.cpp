/*
 * Turns argv into a CommandLine in one pass from left to right, and holds the text for --help.
 * Flags set a bool, other options take the next argument as their value, and the first bad
 * argument ends the pass with nothing returned and one message in error. Only the form of a value
 * is checked here; whether a scene, file or folder exists is left to the caller. A new option
 * needs both a branch in the parser and a line in the usage text.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace wildhop {

namespace {

// Accepts text only if the whole of it is one decimal number that fits T. from_chars skips no
// spaces and takes no plus sign, and it refuses a minus for an unsigned T, so --seed -1 fails. It
// stops quietly at the first character it cannot use, hence the check on end: "12x" leaves 12 in
// out but returns false, so out must not be used after a failure.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// The defaults and limits quoted here are plain text: the 600 frames are set in main.cpp and
// 1280x720 in CommandLine, so a change there must be repeated here.
const char* usageText() {
    return "usage: wildhop [--headless] [--scene NAME] [--frames N] [--seed S] [--input FILE]\n"
           "               [--prefs PATH] [--set-pref KEY=VALUE]... [--dump-prefs] [--log]\n"
           "               [--content DIR] [--check-content] [--level-report]\n"
           "               [--screenshot PATH] [--window WxH] [--assets DIR] [--ads FILE]\n"
           "  --headless          run without a window at a fixed 1/60 s per frame (without it\n"
           "                      the game opens a window; F11 toggles full screen)\n"
           "  --scene NAME        the scene to start in (letter case does not matter)\n"
           "  --frames N          number of frames to run (default: 600 headless; a window runs\n"
           "                      until it is closed)\n"
           "  --seed S            seed of the random generator\n"
           "  --input FILE        scripted input: 'FRAME KEY down|up' (keys left right up space\n"
           "                      back) or 'FRAME press|release|tap OBJECTNAME', one a line;\n"
           "                      a tap runs the button's tap calls only and does not hold\n"
           "                      it: press ... release holds a button between two frames\n"
           "  --prefs PATH        the saved-store file to use\n"
           "  --set-pref K=V      write a saved key before the scene starts\n"
           "  --dump-prefs        print every saved key as key=value at the end\n"
           "  --log               print development log lines as they happen\n"
           "  --content DIR       use the content (scenes, prefabs, levels) in DIR\n"
           "  --check-content     check every scene, prefab and level; exit 0 only if valid\n"
           "  --level-report      one line per level: width, monsters, mechanisms, coins, stars,\n"
           "                      checkpoints, and its recorded playthrough's length and result\n"
           "  --screenshot PATH   draw the frames at a fixed 1/60 s and save the last as a PNG\n"
           "                      (PATH ends in .png)\n"
           "  --window WxH        window size in screen points (default 1280x720)\n"
           "  --assets DIR        use the compiled sprites and sounds in DIR\n"
           "  --ads FILE          what the stand-in ad networks fill and how their ads end\n"
           "                      (default: content/ads.json of the content folder)\n";
}

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Captures i by reference and moves it on, so the loop does not read the value again as an
        // option. The next argument is taken whatever it looks like: "--scene --log" asks for a
        // scene called "--log". The view points into argv, and the fields of cl keep their own
        // copies.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--dump-prefs") {
            cl.dumpPrefs = true;
        } else if (arg == "--log") {
            cl.log = true;
        } else if (arg == "--check-content") {
            cl.checkContent = true;
        } else if (arg == "--level-report") {
            cl.levelReport = true;
        } else if (arg == "--content") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.contentDir = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.screenshot = v;
            // The picture is always a PNG; another suffix would put a PNG under a false name.
            std::string suffix = cl.screenshot.size() >= 4
                                     ? cl.screenshot.substr(cl.screenshot.size() - 4)
                                     : std::string();
            for (auto& c : suffix) {
                // tolower is undefined for negative values other than EOF, which bytes above 127
                // become where char is signed, hence the cast.
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            // A path under four characters has an empty suffix and is refused. "shot.PNG" passes
            // and keeps its spelling, since only the copied suffix was lowercased.
            if (suffix != ".png") {
                error = "--screenshot writes a PNG: the path must end in .png, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--ads") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.adsFile = v;
        } else if (arg == "--assets") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.assetsDir = v;
        } else if (arg == "--window") {
            if (!value(v)) {
                return std::nullopt;
            }
            size_t x = v.find('x');
            // The test for a missing x comes first, because the substr calls depend on x being a
            // real position. "1280x720" splits at 4 into 1280 and 720; "100x200x300" fails, as
            // "200x300" is not a number. Both limits are themselves allowed.
            if (x == std::string_view::npos || !parseNumber(v.substr(0, x), cl.windowWidth) ||
                !parseNumber(v.substr(x + 1), cl.windowHeight) || cl.windowWidth < 16 ||
                cl.windowHeight < 16 || cl.windowWidth > 16384 || cl.windowHeight > 16384) {
                error =
                    "--window needs WIDTHxHEIGHT from 16 to 16384, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the line is still reported as
            // an error and the caller never sees help set.
            cl.help = true;
        } else if (arg == "--scene") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.scene = v;
        } else if (arg == "--frames") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Zero is allowed. Negative counts are refused, which leaves the default -1 to mean
            // only that the option was not given.
            if (!parseNumber(v, cl.frames) || cl.frames < 0) {
                error = "--frames needs a whole number of frames, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseNumber(v, cl.seed)) {
                error = "--seed needs a whole number, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
        } else if (arg == "--input") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.inputFile = v;
        } else if (arg == "--prefs") {
            if (!value(v)) {
                return std::nullopt;
            }
            cl.prefsPath = v;
        } else if (arg == "--set-pref") {
            if (!value(v)) {
                return std::nullopt;
            }
            size_t eq = v.find('=');
            int32_t number = 0;
            // The split is at the first '=', so a key cannot contain one: "A=B=3" fails because
            // "B=3" is not a number. An empty key is refused, while a negative value such as
            // "A=-5" is fine.
            if (eq == std::string_view::npos || eq == 0 || !parseNumber(v.substr(eq + 1), number)) {
                error = "--set-pref needs KEY=VALUE with a 32-bit whole number, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
            // Unlike the other options, which keep the last value given, these add up in order;
            // main writes them in that order, so the last one wins for a repeated key.
            cl.setPrefs.emplace_back(std::string(v.substr(0, eq)), number);
        } else {
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace wildhop
