/*
 * Produces one report line for each level scene by counting what its description places and then
 * playing its recorded input in a new Engine. reportLevel drives this: it parses the name, counts,
 * reads the map width and hands over to play, which fills in the timing and the verdict. A failure
 * ends the work early but keeps what was gathered, with the reason in problem.
 * formatLevelReportLine turns the result into text.
 */
#include "game/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "control/LevelKinds.h"
#include "control/PrefKeys.h"
#include "game/LongLivedServices.h"
#include "platform/Engine.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/ScriptedInput.h"

namespace wildhop {
namespace {

namespace fs = std::filesystem;

constexpr int kFramesAfterRecording = 600;  // the win may wait for an ad or a last landing
constexpr double kFrameSeconds = 1.0 / 60.0;

// Walks the object tree depth first. An object that is no level thing itself still has its
// children searched, so grouping objects hide nothing.
void count(const ObjectDescription& o, LevelReportLine& line) {
    if (const auto thing = levelThingOf(o)) {
        switch (thing->kind) {
            case LevelKind::Monster:
                ++line.monsters[thing->name];
                break;
            case LevelKind::Mechanism:
                ++line.mechanisms[thing->name];
                break;
            case LevelKind::Item:
                ++line.items[thing->name];
                break;
            case LevelKind::Coin:
                ++line.coins;
                break;
            case LevelKind::Star:
                ++line.stars;
                break;
            case LevelKind::Checkpoint:
                // The goal is of the checkpoint kind as well, so it is recognised here and adds 0.
                line.checkpoints += isGoal(o) ? 0 : 1;
                break;
        }
    }
    for (const auto& child : o.children) {
        count(child, line);
    }
}

/// The level's number and whether it is a boss level; nothing for other scenes.
struct LevelName {
    int number = 0;
    bool boss = false;
};
std::optional<LevelName> parseLevelName(const std::string& scene) {
    // The whole name must match: Level12 and LevelBoss2 do, Level0, Level012 and Level12345 do
    // not. At most four digits also keeps std::stoi within range.
    static const std::regex pattern("Level(Boss)?([1-9][0-9]{0,3})");
    std::smatch m;
    if (!std::regex_match(scene, m, pattern)) {
        return std::nullopt;
    }
    return LevelName{std::stoi(m[2]), m[1].matched};
}

/// Where a level comes in the worlds' order: a world's boss after its fifteenth level.
int playOrder(const LevelName& n) {
    // Doubling leaves an odd slot after each level: Level15 gives 30, LevelBoss1 gives 31 and
    // Level16 gives 32.
    return n.boss ? n.number * 15 * 2 + 1 : n.number * 2;
}

int mapWidth(const ContentLibrary& content, const std::string& scene) {
    std::ifstream sceneFile(content.folder() / "scenes" / (scene + ".scene.json"));
    // With exceptions off, a missing or malformed file yields a discarded value, which is no
    // object, and so the width becomes 0.
    auto sceneJson = nlohmann::json::parse(sceneFile, nullptr, false);
    if (!sceneJson.is_object() || !sceneJson.contains("map") || !sceneJson["map"].is_string()) {
        return 0;
    }
    std::ifstream mapFile(content.folder() / sceneJson["map"].get<std::string>());
    auto map = nlohmann::json::parse(mapFile, nullptr, false);
    return map.is_object() && map.contains("width") && map["width"].is_number_integer()
               ? map["width"].get<int>()
               : 0;
}

/// Plays the recording; fills seconds, passes and problem.
void play(ContentLibrary& content, const LevelName& n, const std::string& scene,
          const fs::path& recording, LevelReportLine& line) {
    std::string error;
    auto script = ScriptedInput::load(recording.string(), error);
    if (!script) {
        line.problem = error;
        return;
    }
    line.recorded = true;
    // A recording whose last event is at frame 900 runs to frame 1500 at most, an empty one to
    // frame 600.
    const uint64_t lastEvent = script->events().empty() ? 0 : script->events().back().frame;
    const uint64_t limit = lastEvent + kFramesAfterRecording;

    Engine e;
    // A fixed seed makes the random numbers start the same in each run, which a recording needs to
    // replay alike.
    e.random().reseed(1);
    content.registerScenes(e.scenes());
    content.settings().apply(e);
    SimulatedAdsConfig ads;
    const fs::path adsFile = content.folder() / "ads.json";
    if (fs::exists(adsFile)) {
        auto config = SimulatedAdsConfig::load(adsFile.string(), error);
        if (!config) {
            line.problem = error;
            return;
        }
        ads = *config;
    }
    e.setAdNetworks(makeSimulatedAdNetworks(e, ads));
    // The sign tells the two sorts of level apart: Level3 stores 3, LevelBoss3 stores -3.
    e.prefs().setInt(kCurrentLevelKey, n.boss ? -n.number : n.number);
    e.prefs().setInt(kBulletKey, kStartingBullets);
    script->attach(e);
    // The short circuit keeps the order: first the services the scene relies on, then the scene,
    // then those that depend on what it contains.
    if (!addServicesBeforeScene(e, content) || !e.openScene(scene) ||
        !addServicesAfterScene(e, content)) {
        line.problem = "does not open";
        return;
    }
    // Winning Level4 shows in the key of level 5, while a boss has a key under its own number.
    const std::string wonKey = n.boss ? bossKey(n.number) : levelKey(n.number + 1);
    uint64_t wonAt = 0;
    // Frames count from 1 so that 0 in wonAt can mean no win. The loop goes on after the win, and
    // the stars are read once it ends.
    for (uint64_t frame = 1; frame <= limit && !e.app().quitRequested(); ++frame) {
        e.runFrame();
        if (!wonAt && e.prefs().getInt(wonKey) == 1) {
            wonAt = frame;
        }
    }
    // A win at frame 1800 gives 30 seconds.
    line.seconds = static_cast<double>(wonAt ? wonAt : lastEvent) * kFrameSeconds;
    const int stars = e.prefs().getInt(starLevelKey(n.number));
    if (!wonAt) {
        line.problem = "no win";
    } else if (!n.boss && stars != 3) {
        line.problem = std::to_string(stars) + " stars";
    } else {
        line.passes = true;
    }
}

std::string kinds(const std::map<std::string, int>& byKind) {
    if (byKind.empty()) {
        return "-";
    }
    std::string out;
    // The map is ordered, so kinds come out sorted by name, as in "Mushroom 2, Roll 1".
    for (const auto& [kind, n] : byKind) {
        out += (out.empty() ? "" : ", ") + kind + " " + std::to_string(n);
    }
    return out;
}

}  // namespace

std::vector<std::string> levelSceneNames(const ContentLibrary& content) {
    std::vector<std::pair<int, std::string>> levels;
    for (const std::string& scene : content.sceneNames()) {
        if (auto n = parseLevelName(scene)) {
            levels.emplace_back(playOrder(*n), scene);
        }
    }
    std::sort(levels.begin(), levels.end());
    std::vector<std::string> out;
    for (auto& level : levels) {
        out.push_back(std::move(level.second));
    }
    return out;
}

std::optional<LevelReportLine> reportLevel(ContentLibrary& content, const std::string& scene) {
    const auto n = parseLevelName(scene);
    // Nothing is returned only for a name that is no level; other failures return a line with
    // problem set.
    if (!n) {
        return std::nullopt;
    }
    LevelReportLine line;
    line.scene = scene;
    ContentErrors errors;
    auto description = content.describeScene(scene, errors);
    if (!description || !errors.empty()) {
        line.problem = errors.empty() ? "cannot be read" : errors.front().line();
        return line;
    }
    for (const auto& root : description->roots) {
        // Counting comes before the search for a recording, so a level without one still reports
        // its contents.
        count(root, line);
    }
    line.widthInTiles = mapWidth(content, scene);
    const fs::path recording = content.folder() / "playtests" / (scene + ".input");
    if (!fs::exists(recording)) {
        line.problem = "no recording";
        return line;
    }
    play(content, *n, scene, recording, line);
    return line;
}

std::string formatLevelReportLine(const LevelReportLine& l) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "coins %d  stars %d  checkpoints %d  ", l.coins, l.stars,
                  l.checkpoints);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "run %.1f s  ", l.seconds);
    // Without a loaded recording there is no run time to show, only the reason.
    const std::string run = !l.recorded ? "FAILS: " + l.problem
                            : l.passes  ? std::string(seconds) + "passes"
                                        : std::string(seconds) + "FAILS: " + l.problem;
    char head[64];
    std::snprintf(head, sizeof head, "%-11s width %3d  ", l.scene.c_str(), l.widthInTiles);
    // The lists of kinds can be of any length, so they are joined as strings and stay out of the
    // fixed buffers.
    return std::string(head) + "monsters " + kinds(l.monsters) + "  mechanisms " +
           kinds(l.mechanisms) + "  items " + kinds(l.items) + "  " + numbers + run;
}

}  // namespace wildhop
