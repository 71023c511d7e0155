#include "game/LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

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

enum class Kind { Monster, Mechanism, Item, Coin, Star, Checkpoint };

/// What an object is, by the behaviour that makes it so; the first match wins (the axe
/// swings on a bridge's rules, so it is named before the swinging bridge).
struct KindOf {
    const char* component;
    Kind kind;
    const char* name;
    /// The behaviour also moves clouds, bushes and signs: only an object the player can
    /// touch (one with a collider of its own or on a child) is a mechanism.
    bool onlyWhenTouchable = false;
    /// A further condition on the behaviour's fields; none when null.
    bool (*applies)(const ComponentDescription&) = nullptr;
};

/// A rocking `RotateControl` (the default); a spinning one turns a thrown banana.
bool rocks(const ComponentDescription& c) {
    const auto spins = c.fields.find("isNormal");
    return spins == c.fields.end() || !spins->is_boolean() || !spins->get<bool>();
}

constexpr KindOf kKinds[] = {
    {"MushroomController", Kind::Monster, "Mushroom"},
    {"BuleMushroomMonster", Kind::Monster, "BuleMushroom"},
    {"BatMonsterController", Kind::Monster, "Bat"},
    {"BeeMonsterControl", Kind::Monster, "Bee"},
    {"BeeHomeControl", Kind::Monster, "BeeHome"},
    {"ChickenMonsterController", Kind::Monster, "Chicken"},
    {"FlowerEnemy", Kind::Monster, "Flower"},
    {"FrogMonsterController", Kind::Monster, "Frog"},
    {"MonkeyMonsterControl", Kind::Monster, "Monkey"},
    {"MudMonsterController", Kind::Monster, "Mud"},
    {"RollEnemyControl", Kind::Monster, "Roller"},
    {"SpiderMonsterController", Kind::Monster, "Spider"},
    {"TreeMonsterController", Kind::Monster, "Tree"},
    {"BallMonsterController", Kind::Monster, "Ball"},
    {"AmazingMonster", Kind::Monster, "Ambush"},
    {"Boss1", Kind::Monster, "Boss1"},
    {"Boss2", Kind::Monster, "Boss2"},
    {"Boss3", Kind::Monster, "Boss3"},
    {"AxeController", Kind::Mechanism, "AxeSwing"},
    {"BridgeControl", Kind::Mechanism, "SwingBridge"},
    {"BrigdeController", Kind::Mechanism, "SinkBridge"},
    {"RedBridgeController", Kind::Mechanism, "FadeBridge"},
    {"RopeController", Kind::Mechanism, "Rope"},
    {"RopeChainController", Kind::Mechanism, "RopeChain"},
    {"SpringController", Kind::Mechanism, "SpringPad"},
    {"SawController", Kind::Mechanism, "Saw"},
    {"RamieController", Kind::Mechanism, "Spikes"},
    {"SpringJointController", Kind::Mechanism, "TetheredWeight"},
    {"RunnerLevel", Kind::Mechanism, "AutoRun", true},
    {"Translate", Kind::Mechanism, "Lift", true},
    {"TranslateControl", Kind::Mechanism, "Shuttle", true},
    {"ScaleControl", Kind::Mechanism, "Stretch", true},
    {"RotateControl", Kind::Mechanism, "Rocker", true, rocks},
    {"QuestionController", Kind::Item, "Block"},
    {"BrickController", Kind::Item, "Brick"},
    {"HearItemController", Kind::Item, "Heart"},
    {"BulletItemControl", Kind::Item, "Bullets"},
    {"ItemBootController", Kind::Item, "PowerUp"},
    {"CoinItemController", Kind::Coin, ""},
    {"StarItemController", Kind::Star, ""},
    {"CheckpointControl", Kind::Checkpoint, ""},
};

constexpr const char* kGoalName = "Target";

bool hasCollider(const ObjectDescription& o) {
    return o.component("BoxCollider") || o.component("CircleCollider");
}

bool touchable(const ObjectDescription& o) {
    return hasCollider(o) || std::any_of(o.children.begin(), o.children.end(), hasCollider);
}

bool matches(const ObjectDescription& o, const KindOf& k) {
    const ComponentDescription* c = o.component(k.component);
    if (!c || (k.onlyWhenTouchable && !touchable(o))) {
        return false;
    }
    return !k.applies || k.applies(*c);
}

void count(const ObjectDescription& o, LevelReportLine& line) {
    for (const KindOf& k : kKinds) {
        if (!matches(o, k)) {
            continue;
        }
        switch (k.kind) {
            case Kind::Monster:
                ++line.monsters[k.name];
                break;
            case Kind::Mechanism:
                ++line.mechanisms[k.name];
                break;
            case Kind::Item:
                ++line.items[k.name];
                break;
            case Kind::Coin:
                ++line.coins;
                break;
            case Kind::Star:
                ++line.stars;
                break;
            case Kind::Checkpoint:
                line.checkpoints += o.name == kGoalName ? 0 : 1;
                break;
        }
        break;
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
    static const std::regex pattern("Level(Boss)?([1-9][0-9]{0,3})");
    std::smatch m;
    if (!std::regex_match(scene, m, pattern)) {
        return std::nullopt;
    }
    return LevelName{std::stoi(m[2]), m[1].matched};
}

/// Where a level comes in the worlds' order: a world's boss after its fifteenth level.
int playOrder(const LevelName& n) {
    return n.boss ? n.number * 15 * 2 + 1 : n.number * 2;
}

int mapWidth(const ContentLibrary& content, const std::string& scene) {
    std::ifstream sceneFile(content.folder() / "scenes" / (scene + ".scene.json"));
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
    const uint64_t lastEvent = script->events().empty() ? 0 : script->events().back().frame;
    const uint64_t limit = lastEvent + kFramesAfterRecording;

    Engine e;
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
    e.prefs().setInt(kCurrentLevelKey, n.boss ? -n.number : n.number);
    e.prefs().setInt(kBulletKey, kStartingBullets);
    script->attach(e);
    if (!addServicesBeforeScene(e, content) || !e.openScene(scene) ||
        !addServicesAfterScene(e, content)) {
        line.problem = "does not open";
        return;
    }
    const std::string wonKey = n.boss ? bossKey(n.number) : levelKey(n.number + 1);
    uint64_t wonAt = 0;
    for (uint64_t frame = 1; frame <= limit && !e.app().quitRequested(); ++frame) {
        e.runFrame();
        if (!wonAt && e.prefs().getInt(wonKey) == 1) {
            wonAt = frame;
        }
    }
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
    const std::string run = !l.recorded ? "FAILS: " + l.problem
                            : l.passes  ? std::string(seconds) + "passes"
                                        : std::string(seconds) + "FAILS: " + l.problem;
    char head[64];
    std::snprintf(head, sizeof head, "%-11s width %3d  ", l.scene.c_str(), l.widthInTiles);
    return std::string(head) + "monsters " + kinds(l.monsters) + "  mechanisms " +
           kinds(l.mechanisms) + "  items " + kinds(l.items) + "  " + numbers + run;
}

}  // namespace wildhop
